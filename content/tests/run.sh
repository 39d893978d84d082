#!/usr/bin/env bash
# Content checks: the checker's own tests (which also run the shipped content through it and
# regenerate the tables to compare), then the staleness check on its own for a clear message.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
python3 -m unittest discover -s "$here" -p 'test_*.py'
python3 "$here/../tables/generate.py" --check
