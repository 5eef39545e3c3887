# Exports with decorated names ("?Name@@..."), which GNU tools cannot produce:
# the objects define them under same-length placeholders, and after every link
# scripts/rename_symbols.py rewrites those names in the library itself. The
# decorated names come from the public headers (#define MORVO_*_SYMBOL "...").
# The rewrite needs a SysV hash table: the library links with --hash-style=sysv.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_custom_command(TARGET MorvoEngineNative POST_BUILD
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/rename_symbols.py
          $<TARGET_FILE:MorvoEngineNative> ${CMAKE_SOURCE_DIR}/include
  COMMENT "Giving the decorated exports their names"
  VERBATIM)
