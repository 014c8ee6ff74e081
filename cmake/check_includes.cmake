# Refuses an include that points to a folder the including folder may not
# use. Run as a script:
#   cmake -DFOLDER=<src/folder> -DNAME=<folder> -DALLOWED=<a;b;c>
#         -DKNOWN=<every folder> -DSTAMP=<file> -P check_includes.cmake
# An include "x/y.h" where x is one of the source folders must name the
# folder itself or one it builds on.
cmake_minimum_required(VERSION 3.25)

file(GLOB sources "${FOLDER}/*.h" "${FOLDER}/*.cpp")
set(errors "")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "\"([^\"/]+)/[^\"]*\"" included "${line}")
        set(target "${CMAKE_MATCH_1}")
        if(target IN_LIST KNOWN AND NOT target STREQUAL NAME AND NOT target IN_LIST ALLOWED)
            file(RELATIVE_PATH shown "${FOLDER}/.." "${source}")
            string(STRIP "${line}" line)
            string(APPEND errors "  ${shown}: ${line}\n")
        endif()
    endforeach()
endforeach()
if(errors)
    string(REPLACE ";" ", " allowed_text "${ALLOWED}")
    message(FATAL_ERROR "${NAME}/ may include only its own headers and those of: ${allowed_text}\n${errors}")
endif()
file(TOUCH "${STAMP}")
