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
# vormalin_write_faces(HEADER BODIES FACES) writes the declarations of the writers' bodies and
# their two faces (below).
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
  vormalin_read_writers(${header})
  set(writers "")
  foreach(name IN LISTS vormalin_writer_names)
    string(APPEND writers " \\\n  X(${name})")
  endforeach()
  # Every procedure of the global drawing with a twin, but the open and the close, which
  # on_handle.h.in turns by hand.
  set(twins "")
  foreach(name IN LISTS names)
    if(name MATCHES "_R$" OR name STREQUAL "DXFOPEN" OR name STREQUAL "DXFCLOSE"
       OR NOT "${name}_R" IN_LIST names)
      continue()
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

# Sets, in the caller's scope, vormalin_writer_names (the writers of the global drawing by the
# rule of VORMALIN_WRITERS, in the header's order) and, for each, vormalin_types_NAME and
# vormalin_parameters_NAME: its parameters' C types ("const char*") and names, in order.
function(vormalin_read_writers header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(READ ${header} text)
  # The ordinals beside the lines would split a declaration's parameters.
  string(REGEX REPLACE "/\\*[ \t]*[0-9]+[ \t]*\\*/" "" text "${text}")
  string(REGEX MATCHALL "VORMALIN_CALL[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*\\([^)]*\\)"
         declarations "${text}")
  set(all "")
  foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE "[ \t\r\n]+" " " declaration "${declaration}")
    string(REGEX MATCH "VORMALIN_CALL ([A-Za-z0-9_]+) ?\\((.*)\\)" _ "${declaration}")
    set(name ${CMAKE_MATCH_1})
    list(APPEND all ${name})
    set(parameters_${name} "${CMAKE_MATCH_2}")
  endforeach()
  set(writers "")
  foreach(name IN LISTS all)
    if(name MATCHES "_R$" OR name MATCHES "^DXF(OPEN|CLOSE|SETDECIMALS)$"
       OR NOT "${name}_R" IN_LIST all)
      continue()
    endif()
    list(APPEND writers ${name})
    set(types "")
    set(names "")
    if(NOT parameters_${name} STREQUAL "void")
      string(REPLACE "," ";" parameters "${parameters_${name}}")
      foreach(parameter IN LISTS parameters)
        string(STRIP "${parameter}" parameter)
        if(NOT parameter MATCHES "^(.*[^A-Za-z0-9_])([A-Za-z_][A-Za-z0-9_]*)$")
          message(FATAL_ERROR "${header}: ${name}: no name in the parameter \"${parameter}\"")
        endif()
        list(APPEND names ${CMAKE_MATCH_2})
        string(STRIP "${CMAKE_MATCH_1}" type)
        string(REGEX REPLACE " *\\*" "*" type "${type}")
        list(APPEND types "${type}")
      endforeach()
    endif()
    set(vormalin_types_${name} "${types}" PARENT_SCOPE)
    set(vormalin_parameters_${name} "${names}" PARENT_SCOPE)
  endforeach()
  set(vormalin_writer_names "${writers}" PARENT_SCOPE)
endfunction()

# vormalin_write_faces(HEADER BODIES FACES) writes the declarations of the writers' bodies
# (namespace vormalin::body, included by src/writers.h) and their two faces, each a one-line
# call of the body: the procedure on the global drawing, its _R twin on the caller's drawing
# (a null one is a drawing not open). A writer whose face is not so is no writer by the rule
# above (the open, the close, the decimals), and its faces are written by hand.
function(vormalin_write_faces header bodies faces)
  vormalin_read_writers(${header})
  set(declarations "")
  set(definitions "")
  foreach(name IN LISTS vormalin_writer_names)
    set(typed "")
    foreach(type parameter IN ZIP_LISTS vormalin_types_${name} vormalin_parameters_${name})
      list(APPEND typed "${type} ${parameter}")
    endforeach()
    set(arguments ${vormalin_parameters_${name}})
    list(JOIN typed ", " typed_list)
    list(PREPEND typed "OutputFile& file")
    list(JOIN typed ", " body_list)
    list(PREPEND arguments "*Drawing")
    list(JOIN arguments ", " twin_arguments)
    list(POP_FRONT arguments)
    list(PREPEND arguments "GlobalDrawing()")
    list(JOIN arguments ", " global_arguments)
    if(typed_list STREQUAL "")
      set(global_list "void")
      set(twin_list "DXFDRAWING* Drawing")
    else()
      set(global_list "${typed_list}")
      set(twin_list "DXFDRAWING* Drawing, ${typed_list}")
    endif()
    string(APPEND declarations "int ${name}(${body_list});\n")
    string(APPEND definitions
      "\nextern \"C\" VORMALIN_API void VORMALIN_CALL ${name}(${global_list}) {\n"
      "  body::${name}(${global_arguments});\n"
      "}\n"
      "extern \"C\" VORMALIN_API int32_t VORMALIN_CALL ${name}_R(${twin_list}) {\n"
      "  return Drawing == nullptr ? kFileNotOpenForOutput : body::${name}(${twin_arguments});\n"
      "}\n")
  endforeach()
  string(CONCAT declarations
    "// Made from vormalin.h by library/cmake/exports.cmake: the bodies of the writers whose\n"
    "// faces faces.cpp makes (src/writers.h says what a body is).\n"
    "#pragma once\n\n#include <cstdint>\n\n#include \"output_file.h\"\n\n"
    "namespace vormalin::body {\n\n${declarations}\n}  // namespace vormalin::body\n")
  string(CONCAT definitions
    "// Made from vormalin.h by library/cmake/exports.cmake: the two faces of every writer, each\n"
    "// a call of the writer's one body (src/writers.h). The procedure writes the one drawing of\n"
    "// the process, where a failed check ends the calling process with the runtime error\n"
    "// report; its _R twin writes the caller's own drawing, where a failed check is returned,\n"
    "// and the drawing writes nothing more.\n"
    "#include <cstdint>\n\n#include \"failure.h\"\n#include \"output_file.h\"\n"
    "#include \"vormalin.h\"\n#include \"writers.h\"\n\n"
    "using vormalin::GlobalDrawing;\nusing vormalin::kFileNotOpenForOutput;\n"
    "namespace body = vormalin::body;\n${definitions}")
  vormalin_write_if_changed(${bodies} "${declarations}")
  vormalin_write_if_changed(${faces} "${definitions}")
endfunction()
