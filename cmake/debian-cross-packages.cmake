# Included by the cross toolchain files. Debian packages CLI11 and nlohmann-json (header-only) for
# the build machine alone: headers under /usr/include, CMake packages under /usr/share/cmake.
# Letting a cross build search /usr would put glibc's headers before the target's own, so the
# two packages are shown to it through a root of their own that holds links to them alone, laid
# out like a prefix; find_package then finds them there as in a sysroot of the target.
get_property(telvo_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT telvo_in_try_compile)
    set(telvo_cross_packages ${CMAKE_BINARY_DIR}/cross-packages)
    foreach(entry include/CLI include/nlohmann share/cmake/CLI11 share/cmake/nlohmann_json)
        if(EXISTS /usr/${entry} AND NOT EXISTS ${telvo_cross_packages}/${entry})
            get_filename_component(folder ${telvo_cross_packages}/${entry} DIRECTORY)
            file(MAKE_DIRECTORY ${folder})
            file(CREATE_LINK /usr/${entry} ${telvo_cross_packages}/${entry} SYMBOLIC)
        endif()
    endforeach()
    list(APPEND CMAKE_FIND_ROOT_PATH ${telvo_cross_packages})
endif()
