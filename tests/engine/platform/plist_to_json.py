#!/usr/bin/env python3
"""Reads a property list with the standard library's parser and prints it as JSON.

Tests use it as an independent reader of the files the engine writes."""
import json
import plistlib
import sys

with open(sys.argv[1], "rb") as f:
    print(json.dumps(plistlib.load(f), sort_keys=True, ensure_ascii=False))
