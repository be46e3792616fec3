#!/usr/bin/env bash
# The manual page must format without a single warning, with groff or else mandoc.
# Usage: manual_lint_test.sh PAGE   (exit 77: skipped)
set -euo pipefail

page=$1
[[ -f $page ]] || { echo "FAIL: no manual page at $page" >&2; exit 1; }

# A fresh machine may lack both formatters; as root, groff-base is installed from Debian.
if ! command -v groff >/dev/null && ! command -v mandoc >/dev/null; then
  if ((EUID == 0)) && command -v apt-get >/dev/null; then
    echo "installing groff-base to check the manual page"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -q groff-base >/dev/null 2>&1 ||
      { apt-get update -q >/dev/null 2>&1 && apt-get install -y -q groff-base >/dev/null 2>&1; } ||
      true
  fi
  if ! command -v groff >/dev/null; then
    echo "SKIP: neither groff nor mandoc is installed (install groff-base to run this check)"
    exit 77
  fi
fi

if command -v groff >/dev/null; then
  checker="groff -ww -z -man"
  warnings=$(LC_ALL=C groff -ww -z -man "$page" 2>&1) || true
else
  checker="mandoc -Tlint -W warning"
  warnings=$(mandoc -Tlint -W warning "$page" 2>&1) || true
fi

if [[ -n $warnings ]]; then
  echo "FAIL: $checker reports:" >&2
  echo "$warnings" >&2
  exit 1
fi
echo "PASS: $checker prints no warning for $(basename "$page")"
