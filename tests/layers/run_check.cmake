# Runs the include check on one case of tests/layers/ and compares what it
# says with what the case expects:
#   cmake -DCASE=<tests/layers/case> -DKNOWN=<every folder> -DCHECK=<check_includes.cmake>
#         -DSTAMP=<file> -P run_check.cmake
# A case holds a device/ folder, checked as a device folder that may include
# common only. With a refused.txt beside it, the check must stop, name exactly
# the lines listed there (one per offending include) and leave the stamp
# alone; without one it must pass and touch the stamp.
cmake_minimum_required(VERSION 3.25)

file(REMOVE "${STAMP}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${CASE}/device" -DNAME=device -DALLOWED=common
            "-DKNOWN=${KNOWN}" "-DSTAMP=${STAMP}" -P "${CHECK}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)

if(NOT EXISTS "${CASE}/refused.txt")
    if(NOT result EQUAL 0 OR NOT EXISTS "${STAMP}")
        message(FATAL_ERROR "the check refused a folder whose includes are all legal:\n${output}")
    endif()
    return()
endif()

set(problems "")
if(result EQUAL 0)
    string(APPEND problems "  the check passed\n")
endif()
if(EXISTS "${STAMP}")
    string(APPEND problems "  the check touched the stamp\n")
endif()
string(FIND "${output}" "device/ may include only its own headers and those of: common\n" at)
if(at EQUAL -1)
    string(APPEND problems "  the check did not say what device/ may include\n")
endif()
file(STRINGS "${CASE}/refused.txt" expected)
foreach(line IN LISTS expected)
    string(FIND "${output}" "  ${line}\n" at)
    if(at EQUAL -1)
        string(APPEND problems "  the check did not name: ${line}\n")
    endif()
endforeach()
string(REGEX MATCHALL "\n *device/[^ \n]+: " named "${output}")
list(LENGTH named named_count)
list(LENGTH expected expected_count)
if(NOT named_count EQUAL expected_count)
    string(APPEND problems "  the check named ${named_count} lines, not ${expected_count}\n")
endif()
if(problems)
    message(FATAL_ERROR "${problems}The check said:\n${output}")
endif()
