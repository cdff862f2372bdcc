# Builds the user's manual: docs/manual.md through cmark into one HTML page,
# with our style sheet inlined so the page is complete on its own wherever it
# is installed or opened.
#   cmake -DCMARK=<cmark> -DMANUAL=<manual.md> -DSTYLE=<manual.css>
#         -DOUTPUT=<index.html> -P build_manual.cmake
foreach(var CMARK MANUAL STYLE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_manual.cmake: ${var} is not set")
  endif()
endforeach()

# Raw HTML in the Markdown is left out (cmark's safe default): the manual is
# text, lists, headings and code.
execute_process(
  COMMAND ${CMARK} --to html ${MANUAL}
  OUTPUT_VARIABLE body
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmark could not convert ${MANUAL}")
endif()
file(READ ${STYLE} style)

set(page "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>Brindle manual</title>
<style>
${style}</style>
</head>
<body>
${body}</body>
</html>
")
# Written beside and then moved, so a viewer never meets half a page.
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
