# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tervask_check (checks.cmake) registers each entry in the trees it applies to, and with the
# properties its keywords ask for. This script stands in for add_test and set_tests_properties, plays
# a table of entries in each kind of tree (the variables checks.cmake reads) and compares what was
# registered with the table below; then it has every misuse refused when configuring, and shows
# that it catches spoilt copies of checks.cmake.
#   cmake -DWORK=scratch-folder [-DCHECKS=checks.cmake] -P tests/registration.cmake
# (WORK holds the spoilt copies and is removed again; CHECKS is the file under test.)
cmake_minimum_required(VERSION 3.16)
if(NOT DEFINED CHECKS)
    set(CHECKS ${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
endif()
set(PROJECT_SOURCE_DIR /source)
set(TERVASK_UNIT_TESTS test_a test_b)

# What the project would have registered, one line a call.
function(add_test)
    cmake_parse_arguments(test "" "NAME;WORKING_DIRECTORY" "COMMAND" ${ARGN})
    string(REPLACE ";" " " command "${test_COMMAND}")
    set_property(GLOBAL APPEND PROPERTY registered "${test_NAME}: ${command} (in ${test_WORKING_DIRECTORY})")
endfunction()
function(set_tests_properties name keyword)
    # ARGV<n>, not ARGN: a value that is a list stays one value.
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 2 ${last} 2)
        math(EXPR j "${i} + 1")
        string(REPLACE ";" "," value "${ARGV${j}}")
        set_property(GLOBAL APPEND PROPERTY registered "${name}: ${ARGV${i}}=${value}")
    endforeach()
endfunction()
include(${CHECKS})

# Sets the named variables to the fields of a row of a table, which ~ separates.
function(fields row)
    string(REPLACE "~" ";" row "${row}")
    set(i 0)
    foreach(name ${ARGN})
        list(GET row ${i} value)
        set(${name} "${value}" PARENT_SCOPE)
        math(EXPR i "${i} + 1")
    endforeach()
endfunction()

# A misuse, run in a child cmake: it must stop there, saying why.
if(DEFINED MISUSE)
    string(REPLACE "|" ";" arguments "${MISUSE}")
    tervask_check(${arguments})
    return()
endif()

# The kinds of tree: the compiler, TERVASK_SANITIZE, TERVASK_DEBUG_STL.
set(trees plain~GNU~OFF~OFF asan~GNU~ON~OFF gcc-debug~GNU~OFF~ON clang~Clang~OFF~OFF clang-debug~Clang~OFF~ON)

# The entries: NAME, the trees it is registered in, its arguments after NAME (| between them), and
# what it must be registered with (^ between lines, each after "NAME: "). Every entry also gets
# SKIP_RETURN_CODE=77.
set(entries
    "unit~plain asan gcc-debug clang clang-debug~COMMAND|u|LABELS|unit|NEEDS|offscreen~u (in /source)^LABELS=unit^TIMEOUT=120^ENVIRONMENT=SDL_VIDEODRIVER=offscreen"
    "e2e~plain asan gcc-debug clang clang-debug~COMMAND|e|x|LABELS|e2e~e x (in /source)^LABELS=e2e^TIMEOUT=120"
    "play~plain asan gcc-debug clang clang-debug~COMMAND|p|LABELS|e2e|selftest|NEEDS|x_session~p (in /source)^LABELS=e2e,selftest^TIMEOUT=120^RESOURCE_LOCK=x_session^DEPENDS=test_a,test_b"
    "pack~plain~COMMAND|k|LABELS|e2e|NEEDS|x_session|install_manifest|TREES|plain~k (in /source)^LABELS=e2e^TIMEOUT=120^RESOURCE_LOCK=x_session,install_manifest^DEPENDS=test_a,test_b"
    "lint~plain~COMMAND|l|LABELS|lint|TREES|plain~l (in /source)^LABELS=lint^TIMEOUT=120"
    "release~plain~COMMAND|r|1.0|LABELS|release|TREES|plain|LOW_PRIORITY|TIMEOUT|900~nice -n 10 r 1.0 (in /source)^LABELS=release^TIMEOUT=900"
    "memcheck~plain gcc-debug clang clang-debug~COMMAND|m|LABELS|e2e|TREES|unsanitized~m (in /source)^LABELS=e2e^TIMEOUT=120"
    "streams~plain asan gcc-debug~COMMAND|s|LABELS|e2e|TREES|gcc~s (in /source)^LABELS=e2e^TIMEOUT=120"
    "both~plain gcc-debug~COMMAND|b|LABELS|unit|TREES|unsanitized|gcc~b (in /source)^LABELS=unit^TIMEOUT=120"
    "odd~plain asan gcc-debug clang clang-debug~COMMAND|o|LABELS|fuzz|ENVIRONMENT|A=1|B=2|NEEDS|offscreen|WILL_FAIL|WORKING_DIRECTORY|/w~o (in /w)^LABELS=fuzz^TIMEOUT=120^ENVIRONMENT=A=1,B=2,SDL_VIDEODRIVER=offscreen^WILL_FAIL=TRUE"
)

set(failures)
foreach(tree ${trees})
    fields(${tree} kind CMAKE_CXX_COMPILER_ID TERVASK_SANITIZE TERVASK_DEBUG_STL)
    foreach(entry ${entries})
        fields("${entry}" name where arguments lines)
        string(REPLACE "|" ";" arguments "${arguments}")
        string(REPLACE " " ";" where "${where}")
        set_property(GLOBAL PROPERTY registered "")
        tervask_check(NAME ${name} ${arguments})
        get_property(got GLOBAL PROPERTY registered)
        set(expected)
        if(kind IN_LIST where)
            string(REPLACE "^" ";" lines "${lines}")
            set(lines "${lines};SKIP_RETURN_CODE=77")
            foreach(line ${lines})
                list(APPEND expected "${name}: ${line}")
            endforeach()
        endif()
        # Order aside: the properties may come in any order of calls.
        list(SORT got)
        list(SORT expected)
        if(NOT "${got}" STREQUAL "${expected}")
            string(REPLACE ";" "\n    " got "${got}")
            string(REPLACE ";" "\n    " expected "${expected}")
            list(APPEND failures "in the ${kind} tree, ${name} was registered as\n    ${got}\n  not as\n    ${expected}")
        endif()
    endforeach()
endforeach()
# Runs this script in a child cmake with the given -D definitions; sets status, and out to what it
# printed, its lines joined (cmake wraps long messages).
function(child)
    execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} -P ${CMAKE_CURRENT_LIST_FILE} RESULT_VARIABLE status
                    OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " out "${out}")
    set(status ${status} PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
endfunction()

# Misuses, each refused when configuring: its arguments (| between them) and the words of the refusal.
set(misuses
    "NAME|x|TREE|plain|COMMAND|c|LABELS|unit~unknown or empty keywords: TREE"
    "NAME|x|COMMAND|c|LABELS|unit|TIMEOUT~unknown or empty keywords: TIMEOUT"
    "NAME|x|COMMAND|c|LABELS|units~unknown LABELS value \"units\""
    "NAME|x|COMMAND|c|LABELS|unit|NEEDS|x11~unknown NEEDS value \"x11\""
    "NAME|x|COMMAND|c|LABELS|unit|TREES|clang~unknown TREES value \"clang\""
    "NAME|x|COMMAND|c~NAME, COMMAND and LABELS are required"
    "NAME|x|LABELS|unit~NAME, COMMAND and LABELS are required"
    "COMMAND|c|LABELS|unit~NAME, COMMAND and LABELS are required"
)
foreach(misuse ${misuses})
    fields("${misuse}" arguments words)
    child(-DCHECKS=${CHECKS} -DMISUSE=${arguments})
    string(FIND "${out}" "${words}" at)
    if(status EQUAL 0)
        list(APPEND failures "tervask_check(${arguments}) was not refused")
    elseif(at LESS 0)
        list(APPEND failures "tervask_check(${arguments}) was refused without \"${words}\": ${out}")
    endif()
endforeach()

# Spoilt copies of checks.cmake, each caught: what is spoilt, the text replaced, its replacement, and
# the words of the failure. (Not in the child that judges a copy.)
set(spoilings
    "TREES plain ignored~(\"plain\" IN_LIST check_TREES AND (TERVASK_SANITIZE OR TERVASK_DEBUG_STL OR clang))~(FALSE)~in the asan tree, pack was registered as"
    "a debug STL tree counted as plain~TERVASK_SANITIZE OR TERVASK_DEBUG_STL OR clang~TERVASK_SANITIZE OR clang~in the gcc-debug tree, pack was registered as"
    "TREES gcc ignored~OR (\"gcc\" IN_LIST check_TREES AND clang)~~in the clang tree, streams was registered as"
    "LOW_PRIORITY ignored~list(PREPEND command nice -n 10)~~in the plain tree, release was registered as"
    "no X session lock~foreach(lock x_session install_manifest)~foreach(lock install_manifest)~in the plain tree, play was registered as"
    "offscreen not set~list(APPEND environment SDL_VIDEODRIVER=offscreen)~~in the plain tree, unit was registered as"
    "WILL_FAIL ignored~PROPERTIES WILL_FAIL TRUE~PROPERTIES WILL_FAIL FALSE~in the plain tree, odd was registered as"
    "unknown values let through~if(NOT value IN_LIST TERVASK_CHECK_\${kind})~if(FALSE)~tervask_check(NAME|x|COMMAND|c|LABELS|units) was not refused"
    "unknown keywords let through~if(check_UNPARSED_ARGUMENTS OR ~if(~tervask_check(NAME|x|TREE|plain|COMMAND|c|LABELS|unit) was not refused"
)
if(NOT DEFINED COPY)
    if(NOT WORK)
        message(FATAL_ERROR "usage: cmake -DWORK=scratch-folder [-DCHECKS=checks.cmake] -P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
    file(READ ${CHECKS} original)
    file(REMOVE_RECURSE ${WORK})
    foreach(spoiling ${spoilings})
        fields("${spoiling}" what from to words)
        string(FIND "${original}" "${from}" at)
        if(at LESS 0)
            list(APPEND failures "${what}: no \"${from}\" in ${CHECKS} to spoil: mend the table of spoilings")
            continue()
        endif()
        string(REPLACE "${from}" "${to}" spoilt "${original}")
        file(WRITE ${WORK}/checks.cmake "${spoilt}")
        child(-DCHECKS=${WORK}/checks.cmake -DCOPY=ON)
        string(FIND "${out}" "${words}" at)
        if(status EQUAL 0)
            list(APPEND failures "a copy of checks.cmake with ${what} passed")
        elseif(at LESS 0)
            list(APPEND failures "a copy of checks.cmake with ${what} failed without \"${words}\": ${out}")
        else()
            message(STATUS "ok: a copy of checks.cmake with ${what} fails with \"${words}\"")
        endif()
    endforeach()
    file(REMOVE_RECURSE ${WORK})
endif()

if(failures)
    string(REPLACE ";" "\n" failures "${failures}")
    message(FATAL_ERROR "FAIL: ${failures}")
endif()
list(LENGTH entries count)
list(LENGTH misuses refused)
message(STATUS "ok: ${count} entries registered as asked in each of the plain, asan, gcc-debug, clang and clang-debug "
               "trees, ${refused} misuses refused")
