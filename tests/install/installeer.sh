#!/usr/bin/env bash
# Installs the build into a fresh prefix, moves that prefix elsewhere, and uses the installed
# programs from another folder: they must find their library and their shipped files relative to
# themselves, never in the build or source tree.
#   installeer.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
bouw=$(cd "$1" && pwd)
bron=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fout() { echo "FOUT: $*" >&2; exit 1; }

cmake --install "$bouw" --prefix "$tmp/eerst" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fout "cmake --install"; }
# A moved installation must still work: nothing may point at the prefix it was installed to.
mv "$tmp/eerst" "$tmp/prefix"
p=$tmp/prefix

for f in bin/quira bin/quira-advies bin/QuiraAdviesAlias \
         share/quira-advies/Inspecties.csv share/quira-advies/UpdateCheck.ini \
         share/quira-advies/help/index.html \
         share/applications/nl.quira.QuiraAdvies2015.desktop share/metainfo/nl.quira.QuiraAdvies2015.metainfo.xml \
         share/icons/hicolor/scalable/apps/quira-advies.svg share/icons/hicolor/48x48/apps/quira-advies.png \
         share/man/man1/quira.1 share/man/man1/QuiraAdviesAlias.1; do
  [ -e "$p/$f" ] || fout "$f is not installed"
done
ls "$p"/lib*/quira-advies/libQuiraAdviesRelease.so >/dev/null 2>&1 || fout "the release-date library is not installed"
ls "$p"/share/quira-advies/brieven/*.html >/dev/null 2>&1 || fout "the letters are not installed"

cd /
# The installed programs run from another folder, with a configuration of their own.
export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data QT_QPA_PLATFORM=offscreen

versie=$("$p/bin/quira" --version) || fout "quira --version failed"
[[ $versie =~ ^quira\ \(Quira\ Advies\ 2015\)\ versie\ [0-9.]+,\ uitgave\ 31\ mei\ 2016$ ]] || fout "quira --version: $versie"
versie=$("$p/bin/QuiraAdviesAlias" --version) || fout "QuiraAdviesAlias --version failed"
[[ $versie =~ ^QuiraAdviesAlias\ \(Quira\ Advies\ 2015\)\ versie\ [0-9.]+ ]] || fout "QuiraAdviesAlias --version: $versie"

# The return form names the deceased's tax office, read from the installed list of tax offices.
python3 - "$bron/tests/reports/gevallen/ongehuwd-legaat-vrij-van-recht/invoer.json" >"$tmp/aangifte.json" <<'PY'
import json, sys
aangifte = json.load(open(sys.argv[1]))
aangifte["Klanten"]["Inspectie"] = "1"
json.dump(aangifte, sys.stdout)
PY
"$p/bin/quira" print erfbelasting biljet --pdf "$tmp/biljet.pdf" <"$tmp/aangifte.json" 2>"$tmp/print.err" \
  || { cat "$tmp/print.err"; fout "the installed quira could not print the return"; }
pdftotext "$tmp/biljet.pdf" "$tmp/biljet.txt"
grep -q 'Belastingdienst/Noord/kantoor Groningen' "$tmp/biljet.txt" || fout "the printed return lacks the tax office from the installed list"

"$p/bin/QuiraAdviesAlias" --dir "$tmp/db" >/dev/null || fout "the installed QuiraAdviesAlias could not make a database"
[ -f "$tmp/db/QuiraAdvies2015.sqlite" ] || fout "no database made"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$p/share/applications/nl.quira.QuiraAdvies2015.desktop" || fout "desktop file"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$p/share/metainfo/nl.quira.QuiraAdvies2015.metainfo.xml" >/dev/null \
    || fout "metainfo file"
fi
echo "installatie in orde"
