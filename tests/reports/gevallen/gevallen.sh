#!/usr/bin/env bash
# Golden cases of the printed returns and advice letters. Every folder here holds one case as
# `invoer.json` (the input of `quira calc erfbelasting`, of `quira calc schenkbelasting` for a
# folder named schenking-*, or of `quira calc advies` for a folder named advies-<name>-*, printed as
# every letter or schedule of `quira print advies --soorten` that starts with <name>, with the
# intermediary and settings rows) and, per form, the text that
# `pdftotext -layout` reads from the printed PDF, preceded by the exit code and the messages of
# `quira print`.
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
    local map=$1 aangifte=$2 soort=$3 code=0
    local opties=(--datum 2015-09-15)
    [ "$aangifte" = advies ] || opties+=(--inspecties "$inspecties")
    "$quira" print "$aangifte" "$soort" --pdf "$werk/uit.pdf" "${opties[@]}" \
        < "$map/invoer.json" 2> "$werk/fouten" || code=$?
    echo "afsluitcode $code"
    cat "$werk/fouten"
    if [ "$code" -eq 0 ]; then
        echo "----"
        pdftotext -layout "$werk/uit.pdf" -
    fi
    rm -f "$werk/uit.pdf"
}

advies_soorten=$("$quira" print advies --soorten)
verschillen=0
for map in "$hier"/*/; do
    map=${map%/}
    case $(basename "$map") in
        schenking-*) aangifte=schenkbelasting soorten="biljet aanslag" ;;
        # advies-<naam>-*: every letter or schedule whose name starts with <naam>.
        advies-*) aangifte=advies
                  naam=$(basename "$map" | cut -d- -f2)
                  soorten=$(grep "^$naam" <<< "$advies_soorten" | tr '\n' ' ') ;;
        *) aangifte=erfbelasting soorten="biljet aanslagen specvvr" ;;
    esac
    for soort in $soorten; do
        verwacht="$map/$soort.txt"
        if [ "$modus" = vernieuw ]; then
            uitvoer "$map" "$aangifte" "$soort" > "$verwacht"
        elif ! uitvoer "$map" "$aangifte" "$soort" | diff -u "$verwacht" - > "$werk/diff"; then
            echo "VERSCHIL: $(basename "$map") $soort"
            head -60 "$werk/diff"
            verschillen=$((verschillen + 1))
        fi
    done
done
[ "$verschillen" -eq 0 ] || { echo "$verschillen formulier(en) wijken af; zie hierboven"; exit 1; }
echo "alle gevallen gelijk"
