# Each library's and test program's files compile in batches of 16, so the standard library, the
# math and JSON headers and the test framework are parsed once a batch, not once a file: a fresh
# build costs about two thirds of the compiler time (docs/testing.md). Files therefore keep their
# file-local names distinct. The names below are CMake's own.
option(SP_BATCHED_BUILD "Compile each target's files in batches" ON)
if(SP_BATCHED_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# For a target whose files share file-local names (or register themselves through them).
function(sp_compile_file_by_file target)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endif()
endfunction()
