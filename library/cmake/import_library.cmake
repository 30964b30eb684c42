# Makes the import libraries of VORMALIN.DLL (run after the link, as a script): every entry of
# the module definition bound by ordinal only (NONAME), so that what links against them imports
# ordinals. The entries carry the names that callers' objects reference: on 32-bit x86 a
# __stdcall procedure is NAME@N there (N the bytes of its arguments), while the DLL exports the
# plain NAME. N is read from the DLL's own symbol table, the compiler's decoration of what was
# built; --kill-at keeps the decoration out of the import entries.
#
# Two libraries of the same entries: OUTPUT (libVORMALIN.dll.a) by the toolchain's dlltool for
# MinGW, and, where LLVM_DLLTOOL is given, MSVC_OUTPUT (VORMALIN.lib) by llvm-dlltool for
# linkers of the MSVC kind. The latter is a library of short import entries, which those
# linkers expand themselves: a 32-bit program linked with SafeSEH takes it, whereas the objects
# of GNU dlltool carry no SafeSEH mark and fail that check.
#
# cmake -DNM=... -DDLLTOOL=... -DDEF=vormalin.def -DDLL=VORMALIN.dll -DOUTPUT=libVORMALIN.dll.a
#       -DWORK=folder [-DLLVM_DLLTOOL=llvm-dlltool -DMACHINE=i386|i386:x86-64
#       -DMSVC_OUTPUT=VORMALIN.lib] -P import_library.cmake
execute_process(COMMAND ${NM} --defined-only ${DLL} OUTPUT_VARIABLE symbols
                COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${DEF} lines)
set(definition "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]+@([0-9]+)[ \t]*$")
    set(name ${CMAKE_MATCH_1})
    set(ordinal ${CMAKE_MATCH_2})
    # The text symbol _NAME@N (32-bit; the linker adds the plain alias _NAME beside it), or
    # NAME (64-bit).
    if(symbols MATCHES "[ \t][Tt] _${name}(@[0-9]+)\n")
      string(APPEND definition "  ${name}${CMAKE_MATCH_1} @${ordinal} NONAME\n")
    elseif(symbols MATCHES "[ \t][Tt] ${name}\n")
      string(APPEND definition "  ${name} @${ordinal} NONAME\n")
    else()
      message(FATAL_ERROR "${DLL} defines no procedure ${name}")
    endif()
  else()
    string(APPEND definition "${line}\n")
  endif()
endforeach()
file(WRITE ${WORK}/vormalin-by-ordinal.def "${definition}")
# dlltool names the archive's members and their symbols after the output path: made in the
# output's folder under its bare name, the library is the same wherever it is built.
get_filename_component(output_folder ${OUTPUT} DIRECTORY)
get_filename_component(output_name ${OUTPUT} NAME)
execute_process(COMMAND ${DLLTOOL} --kill-at --input-def ${WORK}/vormalin-by-ordinal.def
                        --dllname ${DLLNAME} --output-lib ${output_name}
                WORKING_DIRECTORY ${output_folder}
                COMMAND_ERROR_IS_FATAL ANY)
if(LLVM_DLLTOOL)
  execute_process(COMMAND ${LLVM_DLLTOOL} -m ${MACHINE} -k -d ${WORK}/vormalin-by-ordinal.def
                          -D ${DLLNAME} -l ${MSVC_OUTPUT}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
