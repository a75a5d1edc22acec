// SPDX-FileCopyrightText: 2026 The Tervask developers
// SPDX-License-Identifier: Zlib
// Both builders load the pictures of their own table the same way, so one typed suite checks both: every
// picture under its key, silently; a missing picture, or one that cannot become a texture, reported in
// one line with SDL's reason, its key left empty and the others loaded; a key loaded again giving up
// its former texture. What each builder then makes of its pictures has its own tests
// (tests/test_animation_builder.cpp, tests/test_level.cpp).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "Animation/AnimationBuilder.h"
#include "GameEnv/WorldBuilder.h"
#include "Toolbox.h"
#include "support/sdl_test.h"

namespace {

template <typename B>
struct Builder;

template <>
struct Builder<AnimationBuilder> {
    static constexpr const char* kName = "AnimationBuilder";
};

template <>
struct Builder<WorldBuilder> {
    static constexpr const char* kName = "WorldBuilder";
};

template <typename B>
class PictureLoading : public testing::Test {
  protected:
    // The builder's own table: the tests check what it loads, they do not keep a second list.
    const Table<Picture> _pictures = B::pictures();

    // A builder made as the game makes it, and everything it wrote meanwhile.
    B* make(std::string& out) {
        B* builder = nullptr;
        out = testsupport::captureStdout([&] { builder = new B(_renderer.get()); });
        return builder;
    }

    // The line a builder writes for a picture it could not make a texture of.
    static std::string reportLine(const char* key, const std::string& reason) {
        return std::string(Builder<B>::kName) + " : Surface " + key + " non chargee. Erreur :" + reason +
               "\n";
    }

    // SDL's reason for not loading a file, as the builder passes it on.
    static std::string loadError(const char* file) {
        SDL_ClearError();
        EXPECT_EQ(IMG_Load(file), nullptr) << file;
        return SDL_GetError();
    }

    // Exactly the table's keys, each with a texture but the keys in empty.
    void expectTextures(const B& builder, const std::set<std::string>& empty) const {
        EXPECT_EQ(builder.textures().size(), _pictures.size());
        for (const Picture& p : _pictures) {
            const auto it = builder.textures().find(p.key);
            ASSERT_NE(it, builder.textures().end()) << p.key;
            EXPECT_EQ(it->second == nullptr, empty.count(p.key) == 1) << p.key;
        }
    }

    testsupport::SdlRenderer _renderer;
};

using Builders = testing::Types<AnimationBuilder, WorldBuilder>;
// Names each builder's tests after it.
struct BuilderNames {
    template <typename B>
    static std::string GetName(int) {
        return Builder<B>::kName;
    }
};
TYPED_TEST_SUITE(PictureLoading, Builders, BuilderNames);

TYPED_TEST(PictureLoading, EveryPictureLoadsSilentlyUnderItsOwnKey) {
    std::string out;
    TypeParam* builder = this->make(out);
    EXPECT_EQ(out, "");
    this->expectTextures(*builder, {});
    std::set<SDL_Texture*> distinct;
    for (const Picture& p : this->_pictures) {
        SCOPED_TRACE(p.key);
        SDL_Texture* t = builder->textures().at(p.key);
        ASSERT_NE(t, nullptr);
        distinct.insert(t);
        // The texture has the size of its own file, so no key holds another's picture.
        SDL_Surface* picture = IMG_Load(p.file);
        ASSERT_NE(picture, nullptr) << SDL_GetError();
        int w = 0, h = 0;
        ASSERT_EQ(SDL_QueryTexture(t, nullptr, nullptr, &w, &h), 0) << SDL_GetError();
        EXPECT_EQ(w, picture->w);
        EXPECT_EQ(h, picture->h);
        SDL_FreeSurface(picture);
    }
    EXPECT_EQ(distinct.size(), this->_pictures.size()) << "the destructor frees each texture once";
    delete builder;
}

// Each picture missing in turn: each builder made reports it once, in its own line, and goes on with the
// others. Going through every file also shows which key each file is loaded under.
TYPED_TEST(PictureLoading, AMissingPictureIsReportedOnceByEachBuilderAndTheOthersLoad) {
    for (const Picture& missing : this->_pictures) {
        SCOPED_TRACE(missing.key);
        const testsupport::TempWorkDir dir({missing.file});
        const std::string line = this->reportLine(missing.key, this->loadError(missing.file));
        for (int n = 0; n < 2; ++n) {
            std::string out;
            TypeParam* builder = this->make(out);
            EXPECT_EQ(out, line);
            this->expectTextures(*builder, {missing.key});
            delete builder;
        }
    }
}

// A FIFO in a picture's place would make a reader wait for a writer: each one, in turn, is reported at
// once, like a picture that cannot be opened, and the others load.
TYPED_TEST(PictureLoading, AFifoInAPicturesPlaceIsReportedWithoutWaitingOnIt) {
    for (const Picture& fifo : this->_pictures) {
        SCOPED_TRACE(fifo.key);
        const testsupport::TempWorkDir dir({fifo.file});
        ASSERT_EQ(mkfifo(fifo.file, 0600), 0);
        const testsupport::Watchdog watchdog(20);
        std::string out;
        TypeParam* builder = this->make(out);
        EXPECT_EQ(out, this->reportLine(fifo.key,
                                        std::string("Couldn't open ") + fifo.file + ": not a regular file"));
        this->expectTextures(*builder, {fifo.key});
        delete builder;
    }
}

// Every picture missing: one line each, in the table's order.
TYPED_TEST(PictureLoading, AllPicturesMissingAreReportedInTheTablesOrder) {
    std::vector<std::string> files;
    std::set<std::string> keys;
    for (const Picture& p : this->_pictures) {
        files.push_back(p.file);
        keys.insert(p.key);
    }
    const testsupport::TempWorkDir dir(files);
    std::string expected;
    for (const Picture& p : this->_pictures) expected += this->reportLine(p.key, this->loadError(p.file));
    std::string out;
    TypeParam* builder = this->make(out);
    EXPECT_EQ(out, expected);
    this->expectTextures(*builder, keys);
    delete builder;
}

// A picture that decodes but is wider than any texture the renderer can make is reported like a missing
// one, with SDL's reason; its key keeps a null texture and the others load.
TYPED_TEST(PictureLoading, APictureThatCannotBecomeATextureIsReportedLikeAMissingOne) {
    const Picture& tooWide = this->_pictures[this->_pictures.size() - 1];
    const testsupport::TempWorkDir dir;
    ASSERT_TRUE(testsupport::writeTooWidePicture(this->_renderer.get(), dir.path() / tooWide.file));
    const std::string reason = testsupport::textureRefusal(this->_renderer.get(), tooWide.file);
    ASSERT_FALSE(reason.empty());
    std::string out;
    TypeParam* builder = this->make(out);
    EXPECT_EQ(out, this->reportLine(tooWide.key, reason));
    this->expectTextures(*builder, {tooWide.key});
    delete builder;
}

// Loading a key again gives up the texture it held. SDL counts its outstanding allocations, every
// texture's among them: twenty more reloads of one picture leave that count where one reload left it.
TYPED_TEST(PictureLoading, LoadingAKeyAgainReleasesItsFormerTexture) {
    const Picture& again = this->_pictures[0];
    std::string out;
    TypeParam* builder = this->make(out);
    builder->addTexture(again.key, again.file);
    const int held = SDL_GetNumAllocations();
    out = testsupport::captureStdout([&] {
        for (int i = 0; i < 20; ++i) builder->addTexture(again.key, again.file);
    });
    if (testsupport::allocationsCounted()) {
        EXPECT_EQ(SDL_GetNumAllocations(), held);
    }
    EXPECT_EQ(out, "");
    this->expectTextures(*builder, {});
    delete builder;
}

// A key loaded again from a picture that is missing is reported and holds no texture any more: its
// former texture is gone, so the slot must not keep pointing at it (the builder's destruction would
// then destroy it a second time, which the sanitizer build reports).
TYPED_TEST(PictureLoading, ReloadingAKeyFromAMissingPictureLeavesTheKeyEmpty) {
    const Picture& again = this->_pictures[0];
    std::string out;
    TypeParam* builder = this->make(out);
    const int held = SDL_GetNumAllocations();
    out = testsupport::captureStdout([&] { builder->addTexture(again.key, "images/no_such_picture.png"); });
    EXPECT_EQ(out, this->reportLine(again.key, this->loadError("images/no_such_picture.png")));
    this->expectTextures(*builder, {again.key});
    if (testsupport::allocationsCounted()) {
        EXPECT_LT(SDL_GetNumAllocations(), held) << "the former texture is released";
    }
    delete builder;
}

}  // namespace
