# One library per layer of src/, each linking only the layers its folder's
# README allows. Two walls hold at build time:
#  - a layer that links no Qt Widgets cannot include a widget header, because
#    the compiler never sees Qt Widgets' include folder;
#  - a source may include our own headers only from its own layer and from the
#    layers it links (directly or through them), so a new tie between folders
#    needs a visible target_link_libraries line.

set(TARVIK_SRC_DIR ${PROJECT_SOURCE_DIR}/src)
set(TARVIK_WALL_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)

# tarvik_layer(<name> SOURCES <files relative to src/> LINKS <targets>)
function(tarvik_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
  set(abs)
  set(headers)
  foreach(f ${L_SOURCES})
    list(APPEND abs ${TARVIK_SRC_DIR}/${f})
    if(f MATCHES "\\.h$")
      list(APPEND headers ${f})
    endif()
  endforeach()
  add_library(${name} STATIC ${abs})
  target_include_directories(${name} PUBLIC ${TARVIK_SRC_DIR})
  target_link_libraries(${name} PUBLIC ${L_LINKS})
  set_property(GLOBAL APPEND PROPERTY TARVIK_LAYERS ${name})
  set_property(TARGET ${name} PROPERTY TARVIK_HEADERS ${headers})
  set_property(TARGET ${name} PROPERTY TARVIK_SOURCES ${abs})
endfunction()

# The sources of `folder` (relative to src/) that match `patterns`.
function(tarvik_glob out folder)
  file(GLOB files CONFIGURE_DEPENDS RELATIVE ${TARVIK_SRC_DIR}
       ${TARVIK_SRC_DIR}/${folder}/*.cpp ${TARVIK_SRC_DIR}/${folder}/*.h)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Our layers that `target` links, itself included, through any depth.
function(tarvik_reach out target)
  set(seen ${target})
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l ${links})
      if(TARGET ${l} AND NOT l IN_LIST seen)
        get_property(is_layer TARGET ${l} PROPERTY TARVIK_HEADERS SET)
        if(is_layer)
          list(APPEND seen ${l})
          list(APPEND todo ${l})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Call once after every layer exists: adds the include check of each layer,
# run before the layer compiles and again whenever one of its files changes.
function(tarvik_check_walls)
  get_property(layers GLOBAL PROPERTY TARVIK_LAYERS)
  set(all_headers)
  foreach(layer ${layers})
    get_target_property(h ${layer} TARVIK_HEADERS)
    list(APPEND all_headers ${h})
  endforeach()
  foreach(layer ${layers})
    tarvik_reach(reach ${layer})
    set(allowed)
    foreach(r ${reach})
      get_target_property(h ${r} TARVIK_HEADERS)
      list(APPEND allowed ${h})
    endforeach()
    get_target_property(sources ${layer} TARVIK_SOURCES)
    set(stamp ${CMAKE_BINARY_DIR}/walls/${layer}.ok)
    set(lists ${CMAKE_BINARY_DIR}/walls/${layer}.cmake)
    file(WRITE ${lists}.in "set(SOURCES \"${sources}\")\nset(ALLOWED \"${allowed}\")\nset(OURS \"${all_headers}\")\nset(LAYER \"${layer}\")\nset(REACH \"${reach}\")\n")
    configure_file(${lists}.in ${lists} COPYONLY)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DLISTS=${lists} -DSTAMP=${stamp} -P ${TARVIK_WALL_CHECK}
      DEPENDS ${sources} ${lists} ${TARVIK_WALL_CHECK}
      COMMENT "Checking the includes of ${layer}"
      VERBATIM)
    add_custom_target(${layer}_walls DEPENDS ${stamp})
    add_dependencies(${layer} ${layer}_walls)
  endforeach()
endfunction()
