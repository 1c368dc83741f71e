# oa_module(<target> [EXECUTABLE] [OWN_PCH] DIRS <dir>... [DEPS <target>...] [LIBS <lib>...] [PRIVATE_LIBS <lib>...]
#           [SYSTEM_INCLUDES <dir>...] [PRIVATE_SYSTEM_INCLUDES <dir>...])
#
# A static library from every .cpp under the given source folders. Its headers are reachable
# only through an include root of its own in the build tree, where each folder appears under
# its path below src/ ("platform/core/Engine.h", "fighter/CharacterControl.h"). A target sees
# its own root and those of the targets it links (DEPS, linked publicly), nothing else, so an
# include that goes up or sideways past the declared dependencies does not compile.
# OWN_PCH: the target compiles with definitions of its own (a library's pkg-config flags), so
# the shared precompiled header does not fit it and it makes one of its own.
function(oa_module name)
  cmake_parse_arguments(M "EXECUTABLE;OWN_PCH" "" "DIRS;DEPS;LIBS;PRIVATE_LIBS;SYSTEM_INCLUDES;PRIVATE_SYSTEM_INCLUDES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(sources)
  foreach(dir ${M_DIRS})
    set(abs ${CMAKE_SOURCE_DIR}/${dir})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${abs}/*.cpp)
    list(APPEND sources ${found})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${abs})
    get_filename_component(parent ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${abs} ${root}/${rel} SYMBOLIC)
  endforeach()
  if(M_EXECUTABLE)
    add_executable(${name} ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${root})
  if(M_SYSTEM_INCLUDES)
    target_include_directories(${name} SYSTEM PUBLIC ${M_SYSTEM_INCLUDES})
  endif()
  if(M_PRIVATE_SYSTEM_INCLUDES)
    target_include_directories(${name} SYSTEM PRIVATE ${M_PRIVATE_SYSTEM_INCLUDES})
  endif()
  target_compile_options(${name} PRIVATE ${OA_WARNINGS})
  if(M_OWN_PCH)
    oa_use_pch(${name} OWN)
  else()
    oa_use_pch(${name})
  endif()
  target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_LIBS} PRIVATE ${M_PRIVATE_LIBS})
endfunction()
