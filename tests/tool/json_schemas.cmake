# The JSON of every command, for one input and for several, failures among them, is valid against
# the JSON Schema of the build tree's share/telvo17_css/schemas; a document of the wrong shape is
# not. Run with -DPYTHON=<python with jsonschema> -DSCHEMAS=<the schemas' folder> in addition.
include(${CMAKE_CURRENT_LIST_DIR}/tool_support.cmake)

set(schemas ${SCHEMAS})
file(WRITE ${WORK}/no-rules.css "/* none */")
expect_run(pack 0 pack ${EXAMPLES}/styles.json -o ${WORK}/styles.blk)
expect_run(block 0 import ${EXAMPLES}/sample.css -o ${WORK}/sample.blk)

# schema | exit status | arguments
set(documents
    "records|0|import|${EXAMPLES}/sample.css|--json"
    "records|1|import|${EXAMPLES}/sample.css|${WORK}/no-rules.css|${DATA}/utf16le.css|--json"
    "records|0|dump|${WORK}/sample.blk|--json"
    "lint|0|lint|${DATA}/lint.css|--json"
    "lint|0|lint|${DATA}/lint.css|--json|--adapt"
    "lint|1|lint|${DATA}/lint.css|${WORK}/missing.css|${DATA}/utf8-names.css|--json"
    "explain|0|explain|${DATA}/explain.css|--json"
    "explain|0|explain|${EXAMPLES}/sample.css|td|--json"
    "info|0|info|--json"
    "support|0|support|--json"
    "adapt|0|adapt|${DATA}/adapt-rewrites.css|--json"
    "adapt|0|adapt|${EXAMPLES}/sample.css|--json|-o|${WORK}/adapted.css"
    "adapt-map|0|--map-document|${DATA}/adapt-map.json")
set(i 0)
foreach(case IN LISTS documents)
    string(REPLACE "|" ";" arguments "${case}")
    list(POP_FRONT arguments schema status)
    if(arguments MATCHES "^--map-document")
        # An input, not an output: the map the tests give adapt.
        list(GET arguments 1 map)
        file(READ ${map} document_OUT)
    else()
        expect_run(document ${status} ${arguments})
    endif()
    file(WRITE ${WORK}/${i}.json "${document_OUT}")
    list(APPEND by_schema_${schema} ${WORK}/${i}.json)
    math(EXPR i "${i} + 1")
endforeach()

foreach(schema records lint explain info support adapt adapt-map)
    set(file ${schemas}/telvo-css-${schema}.schema.json)
    if(NOT EXISTS ${file})
        fail("no JSON Schema ${file} beside the tool")
    endif()
    execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/validate_json.py ${file}
        ${by_schema_${schema}} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        fail("the output does not match ${file}:\n${out}${err}")
    endif()
endforeach()

# A version-1 document (one input at the top) fails the records schema; pack still reads it.
file(WRITE ${WORK}/version1.json
    "{\"schema\": \"telvo-css/records\", \"version\": 1, \"source\": \"a.css\", \"blockSize\": 16, \"records\": []}")
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/validate_json.py
    ${schemas}/telvo-css-records.schema.json ${WORK}/version1.json
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(rc EQUAL 0)
    fail("a version 1 document passed the version 2 schema")
endif()
expect_run(pack_version1 0 pack ${WORK}/version1.json -o ${WORK}/version1.blk)
