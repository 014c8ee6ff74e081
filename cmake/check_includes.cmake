# Refuses an include that points to a folder the including folder may not
# use. Run as a script:
#   cmake -DFOLDER=<src/folder> -DNAME=<folder> -DALLOWED=<a;b;c>
#         -DKNOWN=<every folder> -DSTAMP=<file> -P check_includes.cmake
# It reads every #include of the folder's headers and sources, quoted or in
# angle brackets, and every <header> and <include> of its forms (*.ui), which
# uic turns into includes of the generated ui_*.h. The included path is taken
# both from the including folder and from the source root (the folder above
# FOLDER), with "." and ".." resolved, so "../shell/x.h", "<shell/x.h>" and
# "device/../shell/x.h" all land in shell/. A path that lands in one of the
# KNOWN folders must land in the folder itself or one it builds on; a path
# that lands in none of them (Qt, the standard library) passes.
cmake_minimum_required(VERSION 3.25)

get_filename_component(folder "${FOLDER}" ABSOLUTE)
get_filename_component(root "${FOLDER}/.." ABSOLUTE)

# Sets <out> to the folder of the source root that <path>, taken from <base>,
# lands in: ".." when it leaves the root, empty for a file of the root itself.
function(landing_folder out path base)
    cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${base}" NORMALIZE OUTPUT_VARIABLE resolved)
    file(RELATIVE_PATH relative "${root}" "${resolved}")
    set(first "")
    if(relative MATCHES "^([^/]+)/")
        set(first "${CMAKE_MATCH_1}")
    endif()
    set(${out} "${first}" PARENT_SCOPE)
endfunction()

file(GLOB sources "${FOLDER}/*.h" "${FOLDER}/*.cpp" "${FOLDER}/*.ui")
set(errors "")
foreach(source IN LISTS sources)
    if(source MATCHES "\\.ui$")
        set(pattern "<(header|include)([ \t][^>]*)?>([^<]+)</")
        set(path_group 3)
    else()
        set(pattern "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
        set(path_group 1)
    endif()
    file(STRINGS "${source}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "${pattern}" included "${line}")
        string(STRIP "${CMAKE_MATCH_${path_group}}" included)
        landing_folder(from_folder "${included}" "${folder}")
        landing_folder(from_root "${included}" "${root}")
        foreach(target IN ITEMS ${from_folder} ${from_root})
            if(target IN_LIST KNOWN AND NOT target STREQUAL NAME AND NOT target IN_LIST ALLOWED)
                file(RELATIVE_PATH shown "${FOLDER}/.." "${source}")
                string(STRIP "${line}" line)
                string(APPEND errors "  ${shown}: ${line}\n")
                break()
            endif()
        endforeach()
    endforeach()
endforeach()
if(errors)
    string(REPLACE ";" ", " allowed_text "${ALLOWED}")
    message(FATAL_ERROR "${NAME}/ may include only its own headers and those of: ${allowed_text}\n${errors}")
endif()
file(TOUCH "${STAMP}")
