# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tervask_check: the one way a ctest entry is registered, and the one place that decides in which build
# trees it runs. A check that cannot apply in a tree is not registered there, rather than passing.
#
#   tervask_check(NAME name COMMAND command [arg...] LABELS label...
#                 [NEEDS need...] [TREES tree...] [ENVIRONMENT VAR=value...] [TIMEOUT seconds]
#                 [LOW_PRIORITY] [WILL_FAIL] [WORKING_DIRECTORY dir])
#
# LABELS: unit, e2e, lint, selftest, fuzz, release (CONTRIBUTING.md, "Test labels").
# NEEDS, what the entry needs from the suite:
#   x_session         its own virtual X server: one such entry at a time, after the unit programs,
#                     which load the processors
#   install_manifest  installs or packs this build tree, whose install manifest it keeps and puts
#                     back: one such entry at a time
#   offscreen         SDL's offscreen video driver (no X server)
# TREES, where it applies (default: every tree); an entry is registered where every one holds:
#   plain             the plain GCC tree only: it judges scripts, packaging or committed files, not
#                     what a compiler made, or builds with the system's compiler itself
#   unsanitized       not under the sanitizers (valgrind cannot run what ASan built)
#   gcc               not under Clang
# LOW_PRIORITY runs it at nice 10, so that the end-to-end runs beside it keep their processors.
# An entry runs from the repository root unless WORKING_DIRECTORY says otherwise; exit status 77 counts
# as skipped (the verdicts of tests/lib/verdict.sh).
# Anything else is refused when configuring.

set(TERVASK_CHECK_LABELS unit e2e lint selftest fuzz release)
set(TERVASK_CHECK_NEEDS x_session install_manifest offscreen)
set(TERVASK_CHECK_TREES plain unsanitized gcc)

function(tervask_check)
    cmake_parse_arguments(PARSE_ARGV 0 check "LOW_PRIORITY;WILL_FAIL" "NAME;TIMEOUT;WORKING_DIRECTORY"
                          "COMMAND;LABELS;NEEDS;TREES;ENVIRONMENT")
    if(check_UNPARSED_ARGUMENTS OR check_KEYWORDS_MISSING_VALUES)
        message(FATAL_ERROR "tervask_check(${check_NAME}): unknown or empty keywords: "
                            "${check_UNPARSED_ARGUMENTS} ${check_KEYWORDS_MISSING_VALUES}")
    endif()
    if(NOT check_NAME OR NOT check_COMMAND OR NOT check_LABELS)
        message(FATAL_ERROR "tervask_check(${check_NAME}): NAME, COMMAND and LABELS are required")
    endif()
    foreach(kind LABELS NEEDS TREES)
        foreach(value ${check_${kind}})
            if(NOT value IN_LIST TERVASK_CHECK_${kind})
                message(FATAL_ERROR "tervask_check(${check_NAME}): unknown ${kind} value \"${value}\" "
                                    "(known: ${TERVASK_CHECK_${kind}})")
            endif()
        endforeach()
    endforeach()

    # Declared, wherever it applies: the tree's scripts are matched against these names.
    set_property(GLOBAL APPEND PROPERTY TERVASK_DECLARED_CHECKS ${check_NAME})

    # Where it applies.
    set(clang OFF)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(clang ON)
    endif()
    if(("plain" IN_LIST check_TREES AND (TERVASK_SANITIZE OR TERVASK_DEBUG_STL OR clang))
       OR ("unsanitized" IN_LIST check_TREES AND TERVASK_SANITIZE)
       OR ("gcc" IN_LIST check_TREES AND clang))
        return()
    endif()

    set(command ${check_COMMAND})
    if(check_LOW_PRIORITY)
        list(PREPEND command nice -n 10)
    endif()
    set(dir ${PROJECT_SOURCE_DIR})
    if(check_WORKING_DIRECTORY)
        set(dir ${check_WORKING_DIRECTORY})
    endif()
    add_test(NAME ${check_NAME} COMMAND ${command} WORKING_DIRECTORY ${dir})

    set(timeout 120)
    if(check_TIMEOUT)
        set(timeout ${check_TIMEOUT})
    endif()
    set(environment ${check_ENVIRONMENT})
    if("offscreen" IN_LIST check_NEEDS)
        list(APPEND environment SDL_VIDEODRIVER=offscreen)
    endif()
    set(locks)
    foreach(lock x_session install_manifest)
        if(lock IN_LIST check_NEEDS)
            list(APPEND locks ${lock})
        endif()
    endforeach()
    set_tests_properties(${check_NAME} PROPERTIES LABELS "${check_LABELS}" TIMEOUT ${timeout}
                                                  SKIP_RETURN_CODE 77)
    if(environment)
        set_tests_properties(${check_NAME} PROPERTIES ENVIRONMENT "${environment}")
    endif()
    if(locks)
        set_tests_properties(${check_NAME} PROPERTIES RESOURCE_LOCK "${locks}")
    endif()
    if("x_session" IN_LIST check_NEEDS)
        set_tests_properties(${check_NAME} PROPERTIES DEPENDS "${TERVASK_UNIT_TESTS}")
    endif()
    if(check_WILL_FAIL)
        set_tests_properties(${check_NAME} PROPERTIES WILL_FAIL TRUE)
    endif()
endfunction()
