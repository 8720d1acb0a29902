# report: where the page goes, and what a failure leaves behind. What the page shows is tested in
# a browser (tests/report/).
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

file(COPY ${EXAMPLES}/sample.css DESTINATION ${WORK})
expect_run(default 0 report sample.css)
file(READ ${WORK}/sample.report.html page)
expect_match("${page}" "^<!DOCTYPE html>" "a page beside the sheet's name")
expect_match("${page}" "<script type=\"application/json\" id=\"report-data\">{\"sheet\":{\"name\":\"sample.css\",\"size\":812,"
    "the sheet's name and size")

expect_run(stdout 0 report sample.css -o -)
expect_equal("${stdout_OUT}" "${page}" "the page on standard output")
expect_run(piped 0 report - -o piped.html INPUT ${WORK}/sample.css)
file(READ ${WORK}/piped.html piped)
expect_match("${piped}" "\"name\":\"standard input\"" "standard input is named as such")

# The sheet's texts stay inside the data: no "<" of theirs reaches the markup.
file(WRITE ${WORK}/hostile.css "p.a</script><!--x { color: red }\n/* </script> */\n")
expect_run(hostile 0 report hostile.css -o hostile.html)
file(READ ${WORK}/hostile.html hostile)
string(REGEX MATCHALL "</script>" closings "${hostile}")
list(LENGTH closings count)
expect_equal("${count}" "2" "only the page's own script elements close")
expect_match("${hostile}" "p\\.a\\\\u003c/script\\\\u003e\\\\u003c!--x" "the name as JSON escapes")

# A sheet without rules still gets its page, which says why; the status says it failed.
file(WRITE ${WORK}/empty.css "/* nothing */")
expect_run(empty 1 report empty.css -o empty.html)
expect_match("${empty_ERR}" "empty.css: 9: the text holds no rule" "the import's failure")
file(READ ${WORK}/empty.html empty)
expect_match("${empty}" "\"error\":\"9: the text holds no rule\"" "the page says why")

# A sheet that cannot be read leaves an existing page as it was.
file(WRITE ${WORK}/kept.html "precious")
expect_run(missing 1 report missing.css -o kept.html)
expect_match("${missing_ERR}" "missing.css: cannot open" "the missing sheet is named")
file(READ ${WORK}/kept.html kept)
expect_equal("${kept}" "precious" "the existing page")

# A style with nothing to export makes no rule; the rules after it still reach their records.
file(WRITE ${WORK}/gap.css "span { display: inline }\nh1 { color: red }\n")
expect_run(gap 0 report gap.css -o gap.html)
file(READ ${WORK}/gap.html gap)
expect_match("${gap}" "\"name\":\"span\"[^}]*\"received\":null,\"leftOut\":\"export wrote no rule for it\""
    "the style without a rule")
expect_match("${gap}" "\"name\":\"h1\"[^}]*\"received\":\\[[^}]*\\[\"color\",\"#ff0000\"\\]\\]"
    "the next style's own rule")
