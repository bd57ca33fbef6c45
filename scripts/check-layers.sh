#!/usr/bin/env bash
# Keeps the layers apart (the build keeps the core free of widgets; this keeps the rest):
# - screens and the UI kit (app/features, app/shared) include no table, typed-layer or connection
#   header and hold no SQL text: they read and write through app/data/services;
# - the core (app/data, app/platform, app/l10n) includes nothing of the UI and no Qt Widgets;
# - the UI kit includes no screen;
# - an area of app/features reaches another only through the home shell's page factories.
# Files named in scripts/layer-exceptions.txt are still being moved and are let through.
set -euo pipefail
cd "$(dirname "$0")/.."

exceptions=scripts/layer-exceptions.txt
excepted() { [ -f "$exceptions" ] && grep -qxF "$1" "$exceptions"; }

failures=0
fail() {
  echo "$1: $2"
  failures=$((failures + 1))
}

sql='"(SELECT|INSERT( OR [A-Z]+)? INTO|UPDATE [a-z_]+ SET|DELETE FROM|CREATE (TABLE|INDEX)|PRAGMA) '
while IFS= read -r f; do
  excepted "$f" && continue
  if grep -qE '#include\s*"(app/)?data/(tables/|table/|db/connection)' "$f"; then
    fail "$f" "includes a table or connection header; call a service of app/data/services instead"
  fi
  if grep -qE "$sql" "$f"; then
    fail "$f" "holds SQL text; move the query into a service or repository"
  fi
done < <(find app/features app/shared -name '*.cpp' -o -name '*.h' | sort)

while IFS= read -r f; do
  if grep -qE '#include\s*"(app/)?(shared|features)/' "$f"; then
    fail "$f" "the core includes a UI header"
  fi
  if grep -qE '#include\s*<(QtWidgets/|QWidget|QApplication|QDialog|QFileDialog|QMessageBox)' "$f"; then
    fail "$f" "the core includes Qt Widgets"
  fi
done < <(find app/data app/platform app/l10n -name '*.cpp' -o -name '*.h' | sort)

while IFS= read -r f; do
  if grep -qE '#include\s*"(app/)?features/' "$f"; then
    fail "$f" "the UI kit includes a screen; move what both need into app/shared"
  fi
done < <(find app/shared -name '*.cpp' -o -name '*.h' | sort)

while IFS= read -r f; do
  area=${f#app/features/}
  area=${area%%/*}
  excepted "$f" && continue
  while IFS= read -r other; do
    [ "$other" = "$area" ] && continue
    # The home shell's page factories are how one area opens another's pages.
    if [ "$other" = home ] && grep -qE '#include\s*"(app/)?features/home/home_tab_pages\.h"' "$f" &&
      [ "$(grep -cE '#include\s*"(app/)?features/home/' "$f")" -eq 1 ]; then
      continue
    fi
    fail "$f" "reaches into features/$other; go through the home shell's page factories or app/shared"
  done < <(grep -hoE '#include\s*"(app/)?features/[a-z_]+/' "$f" | sed -E 's#.*features/([a-z_]+)/#\1#' | sort -u)
done < <(find app/features -name '*.cpp' -o -name '*.h' | sort)

if [ "$failures" -gt 0 ]; then
  echo "Layer check: $failures file(s) cross a layer (see app/ layers in the README)."
  exit 1
fi
echo "Layer check: passed."
