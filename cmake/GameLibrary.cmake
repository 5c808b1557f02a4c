# One game folder, one static library of every .cpp below it. The game folders call each
# other through their public operations (the level manager, the player managers, the enemy
# registry), so the level, vehicle, enemy and front-end libraries may name one another;
# CMake lays out such a cycle of static libraries on the link line.
function(sp_game_library name)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${G_DEPS})
endfunction()

# Links the game libraries that exist to a target (after every folder has been read).
function(sp_link_game_libraries target)
  foreach(lib sp_level sp_vehicles sp_enemies sp_frontend sp_services)
    if(TARGET ${lib} AND NOT lib STREQUAL target)
      target_link_libraries(${target} PUBLIC ${lib})
    endif()
  endforeach()
endfunction()
