#!/usr/bin/env bash
# Keeps the layers apart (the build keeps the core free of widgets; this keeps the rest):
# - screens and the UI kit (app/features, app/shared) include no table, typed-layer or connection
#   header and hold no SQL text: they read and write through app/data/services;
# - the core (app/data, app/platform, app/l10n) includes nothing of the UI and no Qt Widgets;
# - the UI kit includes no screen;
# - screens and the UI kit name each header from app/, never by a relative path (the build's
#   include folder shows them only the domains' public/ folders; "../" would walk around it);
# - the domains of app/data/services depend on each other one way: their includes form no cycle;
# - an area of app/features reaches another only through the home shell's page factories.
# - screens and the UI kit reach the data only through the domain façades, one face each
#   (faceProvider<Face>()): they hold no database, see no hub of every face (the composition
#   root's, app/composition), construct no service and leave the UI thread no other way;
# - one executor for the data: screens, the UI kit and the faces (each domain's public/ folder and
#   its *_api files) start no thread, pool, std::async or QtConcurrent call of their own; a face
#   runs its calls through data/api's onData (the data thread) and onWorker (the façades' workers);
# - nothing above app/platform starts work on Qt's global pool: Qt's painting splits a large fill
#   over that pool and the UI thread waits for the parts, so work waiting there holds the window;
# - screens and the UI kit tell one failure from another by the Failure's kind and fields, never
#   by rethrowing an error;
# - screens build their drop-downs, dialogs, looks and colours from the UI kit: no raw QComboBox
#   or QDialog, no raw QPushButton or QToolButton, no style role named by its text, no style sheet
#   and no colour literal in app/features; the UI kit builds no raw QComboBox either, but for its
#   own drop-down (choice_drop_down) and the theme's style sheet, which names the type;
# - screens and the UI kit write no text for a person into a widget: a quoted text handed to a
#   text setter, a text-taking constructor or a text parameter of the UI kit (scripts/text-literals.pl
#   names them) comes from the message tables (app/l10n) instead. The texts still waiting are
#   counted per file in scripts/literal-baseline.txt: a file fails when it holds more than its
#   count there. `bash scripts/check-layers.sh --write-baseline` writes the counts as they are
#   (run it after moving texts, so the baseline only shrinks);
# Files named in scripts/layer-exceptions.txt (and, for the façade rule,
# scripts/facade-exceptions.txt; for the kit rules, scripts/kit-exceptions.txt) are still being
# moved and are let through.
set -euo pipefail
cd "$(dirname "$0")/.."

baseline=scripts/literal-baseline.txt
# "<file> <count>" for each screen or kit file that writes texts into its widgets.
widgetTexts() {
  find app/features app/shared \( -name '*.cpp' -o -name '*.h' \) | sort |
    xargs -r -P "$(nproc)" -n 40 perl scripts/text-literals.pl | awk '{ print $2, $1 }' | sort
}
if [ "${1:-}" = --write-baseline ]; then
  {
    echo "# Texts for a person still written into the widgets of these files (\"<file> <count>\"),"
    echo "# waiting to move into the message tables; written by 'bash scripts/check-layers.sh --write-baseline'."
    widgetTexts
  } >"$baseline"
  echo "Text baseline: $(grep -vc '^#' "$baseline" || true) file(s), $(awk '!/^#/ { n += $2 } END { print n + 0 }' "$baseline") text(s) in $baseline."
  exit 0
fi

exceptions=scripts/layer-exceptions.txt
# The files of these folders, less those still being moved. One grep a rule over all of them: a
# process a file and rule took most of a minute.
files() { find "$@" \( -name '*.cpp' -o -name '*.h' \) | sort; }
unexcepted() {
  if [ -s "$exceptions" ]; then grep -vxF -f "$exceptions" || true; else cat; fi
}
# Prints "<file>: <why>" for each of the files (standard input) whose text matches the pattern.
flag() {
  local pattern=$1 why=$2
  xargs -r grep -lE -- "$pattern" | sed "s|\$|: $why|" || true
}

ui=$(files app/features app/shared | unexcepted)
# The composition root builds the façades over the database; nothing else of the UI holds one.
facadeExceptions=scripts/facade-exceptions.txt
composition_root=app/shared/providers/app_providers.cpp
doorless=$(echo "$ui" | grep -vxF -e "$composition_root" -e app/shared/providers/database_provider.h |
  { if [ -s "$facadeExceptions" ]; then grep -vxF -f <(grep -v '^#' "$facadeExceptions") || true; else cat; fi; })
core=$(files app/data app/platform app/l10n)
kit=$(files app/shared)
features=$(files app/features | unexcepted)

# The faces: each domain's public folder and its façade files (every *_api*.cpp and *_api*.h, a
# face split over parts such as apiary_api_care.cpp included), and data/api less the executor.
executor='app/data/api/on_data.h|app/data/api/on_worker.h|app/data/api/on_worker.cpp'
faces=$( { find app/data/services \( -path '*/public/*' -o -name '*_api*.cpp' -o -name '*_api*.h' \) \
  \( -name '*.cpp' -o -name '*.h' \); files app/data/api; } | sort -u | grep -vxE "$executor" || true)
# A thread of one's own: QtConcurrent, a pool, std::async or std::thread, or a QThread (asking
# QThread::currentThread() which thread runs leaves none).
ownThread='QtConcurrent::|<QtConcurrent|\bQThreadPool\b|\bstd::(async|j?thread)\b|(?<![<\w])QThread\b(?!::currentThread\b)'
# The same as flag, with a Perl pattern.
flagPerl() {
  local pattern=$1 why=$2
  xargs -r grep -lP -- "$pattern" | sed "s|\$|: $why|" || true
}

kitExceptions=scripts/kit-exceptions.txt
# Prints "<file>: <why>" for each screen that matches the pattern and is not let through for `rule`.
kitRule() {
  local rule=$1 pattern=$2 why=$3
  echo "$features" | { if [ -s "$kitExceptions" ]; then
    grep -vxF -f <(sed -e 's/#.*//' "$kitExceptions" | awk -v r="$rule" '$2 == r { print $1 }') || true
  else cat; fi; } | flag "$pattern" "$why"
}

rawCombo='\bnew QComboBox\b|\bQComboBox\s+[a-zA-Z_]+\s*[({;]|public\s+QComboBox\b'
rawComboWhy="builds a raw QComboBox; use the kit's ChoiceDropDown (shared/choice_drop_down.h)"
# The kit's drop-down is the one QComboBox; the theme names the type in its style sheet's selectors.
comboOwners='app/shared/choice_drop_down\.(h|cpp)|app/shared/theme\.cpp'

widget_texts=$(widgetTexts)
sql='"(SELECT|INSERT( OR [A-Z]+)? INTO|UPDATE [a-z_]+ SET|DELETE FROM|CREATE (TABLE|INDEX)|PRAGMA) '
report=$(
  {
    echo "$ui" | flag '#include\s*"(app/)?data/(tables/|table/|repositories/|db/connection)' \
      "includes a table, repository or connection header; call a façade of app/data/services instead"
    echo "$ui" | flag "$sql" "holds SQL text; move the query into a service or repository"
    echo "$ui" | flag '#include\s*"\.\.?/' \
      "includes by a relative path, which walks around the app library's include folder; name the header from app/"
    echo "$doorless" | flag 'QtConcurrent::run|DataThread::|saveInBackground|callData\(|onDataThread\(|databaseProvider|#include\s*"(app/)?data/db/(garden_database|data_thread)\.h"' \
      "reaches the data or leaves the UI thread around the façades; call a method of the face it reads through faceProvider<Face>() (shared/providers/face_provider.h)"
    echo "$doorless" | flagPerl '#include\s*"(app/)?data/services/([a-z_0-9]+/)+(?<!public/)[a-z_0-9]+\.h"' \
      "includes a domain's own header, which the screens cannot see; include the header of its face or row from that domain's public/ folder"
    echo "$doorless" | flag '\bapisProvider\b|\bbuildApis\b|\bstruct Apis\b|#include\s*"(app/)?(composition/|data/api/apis\.h)' \
      "reaches the composition root's hub of every face; read the one face it uses through faceProvider<Face>() (shared/providers/face_provider.h) and include that face's header"
    echo "$ui" | flagPerl "$ownThread" \
      "starts a thread or a pool of its own; leave the UI thread through a façade's call (its onData or onWorker)"
    echo "$faces" | flagPerl "$ownThread|\\bDataThread::" \
      "a face runs its work on a thread or pool of its own; use onData (the data thread) or onWorker (data/api/on_worker.h)"
    files app/data app/features app/shared app/l10n | { find app -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \); cat; } |
      flag 'QtConcurrent::run\(\s*\[|QThreadPool::globalInstance\(' \
      "starts work on Qt's global pool, which the window's painting waits on; run it on the façades' workers (onWorker, workerPool) or the cycle's pool"
    echo "$ui" | flag 'PropertyTimeZone::(set|clear)\(' \
      "sets the process's date zone; the places façade sets it as it reads or switches the active place"
    # Errors cross the façades as values: a screen branches on the Failure's kind and fields.
    echo "$ui" | flag 'rethrow_exception|valueOrThrow|(ailure|rror)(\(\))?\.cause\b' \
      "tells one failure from another by rethrowing it; branch on the Failure's kind and fields (data/api/failure.h)"
    echo "$core" | flag '#include\s*"(app/)?(shared|features)/' "the core includes a UI header"
    echo "$core" | flag '#include\s*<(QtWidgets/|QWidget|QApplication|QDialog|QFileDialog|QMessageBox)' \
      "the core includes Qt Widgets"
    echo "$kit" | flag '#include\s*"(app/)?features/' \
      "the UI kit includes a screen; move what both need into app/shared"
    # The home shell's page factories (its one header home_tab_pages.h) are how one area opens
    # another's pages.
    echo "$features" | xargs -r grep -HoE '#include\s*"(app/)?features/[a-z_]+/[^"]*"' | awk '
      {
        file = $0; sub(/:.*/, "", file)
        included = substr($0, length(file) + 2)
        area = file; sub(/^app\/features\//, "", area); sub(/\/.*/, "", area)
        other = included; sub(/.*features\//, "", other); sub(/\/.*/, "", other)
        if (other == area) next
        reached[file SUBSEP other] = 1
        if (other == "home") {
          homeIncludes[file]++
          if (included ~ /features\/home\/home_tab_pages\.h"$/) pages[file] = 1
        }
      }
      END {
        for (key in reached) {
          split(key, part, SUBSEP)
          if (part[2] == "home" && pages[part[1]] && homeIncludes[part[1]] == 1) continue
          print part[1] ": reaches into features/" part[2] "; go through the home shell'"'"'s page factories or app/shared"
        }
      }'
    # The kit's parts, each named once in scripts/kit-exceptions.txt ("<file> <rule>") while a
    # screen still waits to be moved onto it.
    kitRule combo "$rawCombo" "$rawComboWhy"
    echo "$kit" | { grep -vxE "$comboOwners" || true; } | flag "$rawCombo" "$rawComboWhy"
    kitRule dialog '\bnew QDialog\b|\bQDialog\s+[a-zA-Z_]+\s*[({;]|public\s+QDialog\b' \
      "builds a raw QDialog (a separate window); use the kit's InWindowDialog (shared/in_window_dialog.h)"
    kitRule button '\bnew Q(Push|Tool)Button\b|\bQ(Push|Tool)Button\s+[a-zA-Z_]+\s*[({;]|public\s+Q(Push|Tool)Button\b' \
      "builds a raw QPushButton or QToolButton; use the kit's buttons (shared/buttons.h)"
    kitRule role 'setProperty\(\s*"role"' \
      "names a style role by its text; use the kit's role enums (shared/style_role.h, buttons.h, surface_role.h)"
    kitRule stylesheet 'setStyleSheet\(' \
      "sets a style sheet; use a kit role (buttons.h, surface_role.h) that the theme knows"
    kitRule colour 'QColor\(\s*([0-9]|"#|QStringLiteral\("#)|fromRgba?\(\s*[^)]*0x[0-9A-Fa-f]{6}|\{\s*0x[0-9A-Fa-f]{6,8}\b|Qt::(red|green|blue|black|white|gray|darkGray|lightGray|yellow|cyan|magenta|darkRed|darkGreen|darkBlue|darkYellow)\b' \
      "holds a colour literal; take the colour from the scheme (activeColorScheme) or a kit hue"
    # Texts written into widgets: more than the baseline allows fails, fewer asks for a new baseline.
    echo "$widget_texts" | awk -v baseline="$baseline" '
      BEGIN { while ((getline line < baseline) > 0) if (line !~ /^#/) { split(line, f, " "); allowed[f[1]] = f[2] } }
      NF == 2 {
        if ($2 > allowed[$1] + 0)
          print $1 ": writes " $2 " text(s) for a person into its widgets, " (allowed[$1] + 0) " allowed by " baseline "; take them from the message tables (perl scripts/text-literals.pl --list " $1 " names them)"
      }'
  } | sort
)
# The domain graph: one "from to" line per domain folder that includes another's header, its
# façade files counted. tsort names the domains of a cycle. A façade that needs a domain above its
# own is handed that piece by the composition root (app/composition/apis.cpp).
domain_edges=$(find app/data/services -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) | xargs grep -HoE '#include\s*"(app/)?data/services/[a-z_]+/' |
  sed -E 's|^app/data/services/([a-z_]+)/[^:]*:.*data/services/([a-z_]+)/$|\1 \2|' | awk '$1 != $2' | sort -u)
if ! cycle=$(echo "$domain_edges" | tsort 2>&1 >/dev/null) || [ -n "$cycle" ]; then
  domains=$(echo "$cycle" | sed -n 's/^tsort: //p' | grep -v 'input contains a loop' | sort -u | tr '\n' ' ')
  report=$(printf '%s\n%s' "$report" "app/data/services: the domains ${domains}include each other in a cycle; move the shared piece down or invert it" | sed '/^$/d')
fi

if [ -n "$report" ]; then
  echo "$report"
  # A file that breaks several rules is one file: the summary counts files, and each line above
  # says one rule it breaks.
  files=$(echo "$report" | sed 's/: .*//' | sort -u | wc -l)
  echo "Layer check: $files file(s) cross a layer in $(echo "$report" | wc -l) way(s) (see app/ layers in the README)."
  exit 1
fi
# A baseline above the count only lets texts back in: say so, without failing.
stale=$(echo "$widget_texts" | awk -v baseline="$baseline" '
  BEGIN { while ((getline line < baseline) > 0) if (line !~ /^#/) { split(line, f, " "); allowed[f[1]] = f[2] } }
  NF == 2 { seen[$1] = $2 }
  END { for (file in allowed) if (seen[file] + 0 < allowed[file]) n++; print n + 0 }')
if [ "$stale" -gt 0 ]; then
  echo "Text baseline: $stale file(s) now hold fewer texts than $baseline allows; 'bash scripts/check-layers.sh --write-baseline' shrinks it."
fi
echo "Layer check: passed."
