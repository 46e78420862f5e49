# cupzoo_module(NAME [DIR folder] [SOURCES file...] [DEPENDS target...] [PRIVATE target...])
#
# One module of the game or the engine: a static library of the *.cpp files of
# its folder (the current one unless DIR is given; SOURCES replaces the glob),
# or a header-only interface library when there are none.
#
# The layers are enforced through the include path: the source root is on no
# module's path. Each module publishes a view of its own headers only (the
# *.h of its folder, not of its subfolders, which are modules of their own),
# linked under their usual paths ("engine/display/MovieClip.h"), and a module
# sees the views of the modules it DEPENDS on and nothing else. An include of
# a module that is not a dependency does not compile, and a dependency that
# would close a cycle stops the configuration (cupzoo_check_layers).
function(cupzoo_module name)
  cmake_parse_arguments(M "" "DIR" "SOURCES;DEPENDS;PRIVATE" ${ARGN})
  if(M_DIR)
    set(dir ${M_DIR})
  else()
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT M_SOURCES)
    file(GLOB M_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  endif()
  if(M_SOURCES)
    add_library(${name} STATIC ${M_SOURCES})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()

  set(view ${PROJECT_BINARY_DIR}/modules/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/${dir})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h ${PROJECT_SOURCE_DIR}/${dir}/*.hpp)
  foreach(header ${headers})
    get_filename_component(file ${header} NAME)
    file(CREATE_LINK ${header} ${view}/${dir}/${file} SYMBOLIC)
  endforeach()
  target_include_directories(${name} ${scope} ${view})
  if(M_DEPENDS)
    target_link_libraries(${name} ${scope} ${M_DEPENDS})
  endif()
  if(M_PRIVATE)
    target_link_libraries(${name} PRIVATE ${M_PRIVATE})
  endif()
  set_property(GLOBAL APPEND PROPERTY CUPZOO_MODULES ${name})
endfunction()

# Stops the configuration when the modules' dependencies form a cycle.
function(cupzoo_check_layers)
  get_property(modules GLOBAL PROPERTY CUPZOO_MODULES)
  foreach(module ${modules})
    _cupzoo_walk_layers(${module} "")
  endforeach()
endfunction()

function(_cupzoo_walk_layers module path)
  if(module IN_LIST path)
    list(APPEND path ${module})
    list(JOIN path " -> " cycle)
    message(FATAL_ERROR "The modules depend on each other in a cycle: ${cycle}")
  endif()
  get_property(done GLOBAL PROPERTY CUPZOO_LAYER_CHECKED_${module})
  if(done)
    return()
  endif()
  get_target_property(deps ${module} INTERFACE_LINK_LIBRARIES)
  get_property(modules GLOBAL PROPERTY CUPZOO_MODULES)
  list(APPEND path ${module})
  foreach(dep ${deps})
    if(dep IN_LIST modules)
      _cupzoo_walk_layers(${dep} "${path}")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY CUPZOO_LAYER_CHECKED_${module} TRUE)
endfunction()
