#!/usr/bin/env bash
# Golden cases of the printed inheritance return. Every folder here holds one return as
# `invoer.json` (the input of `quira calc erfbelasting`, with the intermediary and settings rows)
# and, per form, the text that `pdftotext -layout` reads from the printed PDF, preceded by the
# exit code and the messages of `quira print`.
#
#   gevallen.sh controleer QUIRA   compares every case with its expected text (the CTest test)
#   gevallen.sh vernieuw QUIRA     rewrites the expected texts: only after looking at the change
set -euo pipefail
modus=${1:?controleer of vernieuw}
quira=${2:?pad naar quira}
hier=$(cd "$(dirname "$0")" && pwd)
inspecties="$hier/../../../data/Inspecties.csv"
werk=$(mktemp -d)
trap 'rm -rf "$werk"' EXIT

# What one print of one case gives: exit code, messages, then the PDF's text.
uitvoer() {
    local map=$1 soort=$2 code=0
    "$quira" print erfbelasting "$soort" --pdf "$werk/uit.pdf" --datum 2015-09-15 --inspecties "$inspecties" \
        < "$map/invoer.json" 2> "$werk/fouten" || code=$?
    echo "afsluitcode $code"
    cat "$werk/fouten"
    if [ "$code" -eq 0 ]; then
        echo "----"
        pdftotext -layout "$werk/uit.pdf" -
    fi
    rm -f "$werk/uit.pdf"
}

verschillen=0
for map in "$hier"/*/; do
    map=${map%/}
    for soort in biljet aanslagen specvvr; do
        verwacht="$map/$soort.txt"
        if [ "$modus" = vernieuw ]; then
            uitvoer "$map" "$soort" > "$verwacht"
        elif ! uitvoer "$map" "$soort" | diff -u "$verwacht" - > "$werk/diff"; then
            echo "VERSCHIL: $(basename "$map") $soort"
            head -60 "$werk/diff"
            verschillen=$((verschillen + 1))
        fi
    done
done
[ "$verschillen" -eq 0 ] || { echo "$verschillen formulier(en) wijken af; zie hierboven"; exit 1; }
echo "alle gevallen gelijk"
