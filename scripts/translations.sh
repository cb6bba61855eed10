#!/usr/bin/env bash
# The interface's translation catalogues (translations/*.ts) against the
# sources: lupdate extracts every text marked for translation (tr(),
# QCoreApplication::translate(), kellerix::translate(), kellerix::Message,
# QT_TRANSLATE_NOOP).
#   --update  refreshes the catalogues in place (new texts come in
#             unfinished, texts gone from the sources are dropped);
#             then write their English and rerun.
#   --check   fails when a catalogue is not what --update would make of
#             it (stale), or holds a text without its English (unfinished
#             or empty) or whose English lacks or adds a %1 placeholder;
#             lists the texts. Changes nothing.
# Usage: scripts/translations.sh --update|--check SOURCE_ROOT [LUPDATE]
set -euo pipefail
mode=$1
root=$(cd "$2" && pwd)
lupdate=${3:-lupdate}
command -v "$lupdate" >/dev/null || lupdate=/usr/lib/qt6/bin/lupdate

# Each catalogue and the source folders whose texts it holds.
declare -A sources=(
  [kellerix_core_en]="src/model src/solver src/results src/simulation src/cli"
  [kellerix_ui_en]="src/plots src/ui"
)

extract() {  # extract CATALOGUE TS_FILE
  # shellcheck disable=SC2086
  (cd "$root" && "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h -tr-function-alias translate+=Message \
     -source-language ru_RU -target-language en ${sources[$1]} -ts "$2") ||
    { echo "FAIL: lupdate failed on $1" >&2; exit 1; }
}

case $mode in
  --update)
    for catalogue in "${!sources[@]}"; do extract "$catalogue" "$root/translations/$catalogue.ts"; done
    exec "$0" --check "$root" "$lupdate"
    ;;
  --check) ;;
  *) echo "usage: $0 --update|--check SOURCE_ROOT [LUPDATE]" >&2; exit 2 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for catalogue in $(printf '%s\n' "${!sources[@]}" | sort); do
  committed="$root/translations/$catalogue.ts"
  [ -f "$committed" ] || { echo "FAIL: translations/$catalogue.ts is missing"; status=1; continue; }
  fresh="$work/$catalogue.ts"
  cp "$committed" "$fresh"
  extract "$catalogue" "$fresh"
  python3 - "$committed" "$fresh" "$catalogue" <<'PY' || status=1
import re, sys
import xml.etree.ElementTree as ET

def messages(path):
    out = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            out[(name, message.findtext("source"))] = translation
    return out

committed, fresh = messages(sys.argv[1]), messages(sys.argv[2])
catalogue = sys.argv[3]
problems = []
for key in fresh.keys() - committed.keys():
    problems.append(("not in the catalogue (new in the sources)", key))
for key in committed.keys() - fresh.keys():
    problems.append(("gone from the sources", key))
placeholders = lambda text: sorted(set(re.findall(r"%[1-9]", text or "")))
for key, translation in fresh.items():
    text = translation.text if translation is not None else None
    if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete") or not (text or "").strip():
        problems.append(("without English", key))
    elif placeholders(text) != placeholders(key[1]):
        problems.append(("English with other placeholders (%s)" % text, key))
for what, (context, source) in sorted(problems):
    print(f"FAIL: {catalogue}.ts: {what}: [{context}] {source}")
if problems:
    print(f"  refresh with `cmake --build <build dir> --target update_translations`,"
          f" then write the English in translations/{catalogue}.ts")
sys.exit(1 if problems else 0)
PY
  if ! cmp -s "$committed" "$fresh"; then
    echo "FAIL: translations/$catalogue.ts is not lupdate's output for the sources:"
    diff "$committed" "$fresh" | head -n 40 | sed 's/^/  /'
    status=1
  fi
done
[ $status -eq 0 ] && echo "translations: every catalogue current, every text with its English"
exit $status
