#!/usr/bin/env bash
# The manual page the build wrote lists the options `devour --help` prints, in the same order
# and with the same arguments, and man renders it without a warning.
set -euo pipefail
program="$1" page="$2"
fail() { echo "manual page check: $*" >&2; exit 1; }
[[ -s "$page" ]] || fail "no manual page at $page"

# "--data-dir DIR" from the help's option lines (the text after two spaces is dropped).
help_options=$("$program" --help | sed -n 's/^  \(-[^ ].*\)$/\1/p' | sed 's/   *.*$//')
# The line after each .TP, with the font changes and escaped hyphens read back.
page_options=$(awk 'tp { print; tp = 0 } /^\.TP$/ { tp = 1 }' "$page" |
  sed -e 's/\\f[BIR]//g' -e 's/\\-/-/g' | grep '^-' || true)
[[ -n "$help_options" ]] || fail "$program --help lists no options"
if [[ "$help_options" != "$page_options" ]]; then
  diff <(echo "$help_options") <(echo "$page_options") >&2 || true
  fail "the manual page's options differ from --help's (< help, > page)"
fi
echo "$(wc -l <<<"$help_options") options on both"

grep -q '^\.TH DEVOUR 6 ' "$page" || fail "no .TH line for DEVOUR in section 6"
grep -q '^devour \\- ' "$page" || fail "the NAME line is not 'devour \\- summary'"
if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null || true)
  [[ -z "$warnings" ]] || fail "man warns about the page: $warnings"
  MANWIDTH=80 man -l "$page" | grep -q -- '--data-dir' || fail "man -l does not show the options"
fi
echo "manual page check: ok"
