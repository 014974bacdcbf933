# Inlines the style, the page's script and the compiled program into the page's template,
# so that the page is one file that loads nothing else.
file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
file(READ "${PROGRAM}" program)
# A "</script" inside a script would end it early.
foreach(part script program)
  string(FIND "${${part}}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${part} holds \"</script\"")
  endif()
endforeach()
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*SCRIPT*/" "${script}" page "${page}")
string(REPLACE "/*PROGRAM*/" "${program}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
