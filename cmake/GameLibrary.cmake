# One game folder, one static library of every .cpp below it.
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

# The game's libraries, bottom first. Includes run downward only (docs/architecture.md holds
# the table and a test enforces it); the link still names every game library, because a few
# calls run back up through functions a higher folder defines and a lower one declares.
set(SP_GAME_LIBRARIES sp_foundation sp_career sp_game_audio sp_services sp_city sp_combat sp_forms
    sp_missions sp_menus sp_level sp_diagnostics)

function(sp_link_game_libraries target)
  foreach(lib ${SP_GAME_LIBRARIES})
    if(TARGET ${lib} AND NOT lib STREQUAL target)
      target_link_libraries(${target} PUBLIC ${lib})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
endfunction()
