"""Validates JSON documents against a JSON Schema (draft 2020-12).

Usage: validate_json.py SCHEMA DOCUMENT...; exit status 0 when every document is valid, 1 with
the first error of each invalid one.
"""
import json
import sys

import jsonschema


def main(schema_path, document_paths):
    with open(schema_path, encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failed = False
    for path in document_paths:
        with open(path, encoding="utf-8") as document_file:
            document = json.load(document_file)
        error = jsonschema.exceptions.best_match(validator.iter_errors(document))
        if error is not None:
            location = "/".join(str(part) for part in error.absolute_path)
            print(f"{path}: at /{location}: {error.message}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
