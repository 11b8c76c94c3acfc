# Compiles through ccache when it is installed, unless a compiler launcher was chosen
# already (-DCMAKE_<LANG>_COMPILER_LAUNCHER=..., an empty value for none, or the environment
# variable of that name). Paths below the source tree are hashed relative to it and the build
# folder is not hashed, so a second build folder of the same tree, or one made again after
# `make clean`, reuses what the first compiled.
find_program(TW_CCACHE ccache)
if(TW_CCACHE)
  # A precompiled header is cached only when these differences are let pass.
  set(tw_ccache_pch "")
  if(TW_PCH)
    set(tw_ccache_pch CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
  endif()
  foreach(lang C CXX)
    if(NOT DEFINED CMAKE_${lang}_COMPILER_LAUNCHER)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${tw_ccache_pch} ${TW_CCACHE})
    endif()
  endforeach()
endif()
