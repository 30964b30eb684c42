# The lists of procedures made from the header, where each procedure is declared with its
# ordinal (the /* N */ beside its first line) under a "Symbol version" line.
#
# vormalin_write_exports(HEADER MAP DEF) writes the linker's version script (each version node
# with its procedures, a node inheriting the one before) and the Windows module definition
# (each name with its ordinal, in the order of the ordinals).
# vormalin_write_procedure_lists(HEADER FILE) writes C macros for the tests:
#   VORMALIN_EVERY_PROCEDURE(X)  X(NAME) for every procedure, in the order of the ordinals
#   VORMALIN_GLOBAL_PROCEDURES(X)  the same for those of the global drawing (no _R)
#   VORMALIN_HANDLE_PROCEDURES(X)  the same for those of the drawings of their own (_R)
#   VORMALIN_WRITERS(X)  the writers of the global drawing: each procedure with a twin but
#                        the open, the close and the decimals (scripts/lib/header.py's rule)
#   VORMALIN_ON_HANDLE_TWINS  the lines of tests/support/on_handle.h.in that make each writer
#                             and DXFSETDECIMALS a call of its twin
# All are written at configure time, and an edit of the header configures again.

# Sets, in the caller's scope: vormalin_nodes (the version nodes in order), vormalin_names_NODE
# (their procedures in the header's order), vormalin_ordinals (sorted), vormalin_at_ORDINAL (the
# name), vormalin_without_parameters (the names declared with (void)).
macro(vormalin_read_header header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(STRINGS ${header} vormalin_lines)
  set(vormalin_nodes "")
  set(vormalin_node "")
  set(vormalin_ordinals "")
  set(vormalin_without_parameters "")
  foreach(vormalin_line IN LISTS vormalin_lines)
    if(vormalin_line MATCHES "^/\\* Symbol version (VORMALIN_[0-9]+\\.[0-9]+)[^0-9.]")
      set(vormalin_node ${CMAKE_MATCH_1})
      list(APPEND vormalin_nodes ${vormalin_node})
      set(vormalin_names_${vormalin_node} "")
    elseif(vormalin_line MATCHES "VORMALIN_CALL[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(([^)]*)")
      set(vormalin_name ${CMAKE_MATCH_1})
      if(CMAKE_MATCH_2 STREQUAL "void")
        list(APPEND vormalin_without_parameters ${vormalin_name})
      endif()
      if(NOT vormalin_line MATCHES "/\\*[ \t]*([0-9]+)[ \t]*\\*/[ \t]*$")
        message(FATAL_ERROR "${header}: ${vormalin_name} has no ordinal beside its declaration")
      endif()
      set(vormalin_ordinal ${CMAKE_MATCH_1})
      if(vormalin_node STREQUAL "")
        message(FATAL_ERROR "${header}: ${vormalin_name} comes before any \"Symbol version\" line")
      endif()
      if(DEFINED vormalin_at_${vormalin_ordinal})
        message(FATAL_ERROR "${header}: ordinal ${vormalin_ordinal} of ${vormalin_name} and "
                            "${vormalin_at_${vormalin_ordinal}}")
      endif()
      set(vormalin_at_${vormalin_ordinal} ${vormalin_name})
      list(APPEND vormalin_names_${vormalin_node} ${vormalin_name})
      list(APPEND vormalin_ordinals ${vormalin_ordinal})
    endif()
  endforeach()
  list(SORT vormalin_ordinals COMPARE NATURAL)
endmacro()

function(vormalin_write_exports header map def)
  vormalin_read_header(${header})
  set(script "")
  set(previous "")
  foreach(node IN LISTS vormalin_nodes)
    list(JOIN vormalin_names_${node} ";\n    " names)
    string(APPEND script "${node} {\n  global:\n    ${names};\n")
    if(previous STREQUAL "")
      string(APPEND script "  local: *;\n};\n")
    else()
      string(APPEND script "} ${previous};\n")
    endif()
    set(previous ${node})
  endforeach()

  set(definition "LIBRARY VORMALIN\nEXPORTS\n")
  foreach(ordinal IN LISTS vormalin_ordinals)
    string(APPEND definition "  ${vormalin_at_${ordinal}} @${ordinal}\n")
  endforeach()

  vormalin_write_if_changed(${map} "${script}")
  vormalin_write_if_changed(${def} "${definition}")
endfunction()

function(vormalin_write_procedure_lists header file)
  vormalin_read_header(${header})
  set(every "")
  set(global "")
  set(handle "")
  set(names "")
  foreach(ordinal IN LISTS vormalin_ordinals)
    set(name ${vormalin_at_${ordinal}})
    list(APPEND names ${name})
    string(APPEND every " \\\n  X(${name})")
    if(name MATCHES "_R$")
      string(APPEND handle " \\\n  X(${name})")
    else()
      string(APPEND global " \\\n  X(${name})")
    endif()
  endforeach()
  # Every procedure of the global drawing with a twin, but the open and the close, which
  # on_handle.h.in turns by hand.
  set(twins "")
  set(writers "")
  foreach(name IN LISTS names)
    if(name MATCHES "_R$" OR name STREQUAL "DXFOPEN" OR name STREQUAL "DXFCLOSE"
       OR NOT "${name}_R" IN_LIST names)
      continue()
    endif()
    if(NOT name STREQUAL "DXFSETDECIMALS")
      string(APPEND writers " \\\n  X(${name})")
    endif()
    if(name IN_LIST vormalin_without_parameters)
      string(APPEND twins "#define ${name}() ((void)${name}_R(on_handle_drawing))\n")
    else()
      string(APPEND twins "#define ${name}(...) ((void)${name}_R(on_handle_drawing, __VA_ARGS__))\n")
    endif()
  endforeach()
  set(VORMALIN_ON_HANDLE_TWINS "${twins}" PARENT_SCOPE)
  string(CONCAT lists
    "/* Made from vormalin.h by library/cmake/exports.cmake: the procedures as lists. */\n"
    "#define VORMALIN_EVERY_PROCEDURE(X)${every}\n"
    "#define VORMALIN_GLOBAL_PROCEDURES(X)${global}\n"
    "#define VORMALIN_HANDLE_PROCEDURES(X)${handle}\n"
    "#define VORMALIN_WRITERS(X)${writers}\n")
  vormalin_write_if_changed(${file} "${lists}")
endfunction()

# Written only when changed, so that configuring again rebuilds nothing.
function(vormalin_write_if_changed file content)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()
