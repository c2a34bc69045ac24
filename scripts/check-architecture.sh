#!/usr/bin/env bash
# Fails when a source file includes across the architecture. The build's include roots refuse
# most such includes already; this check also catches relative paths and names every offence.
#
# One rule a folder: the include prefixes its files may use (their own folder always).
# The most specific folder wins (app/startup before app).
set -euo pipefail
cd "$(dirname "$0")/.."

rules=(
  "framework/core|framework/core/"
  "framework/pictures|framework/core/ framework/pictures/"
  "framework/text|framework/core/ framework/pictures/ framework/text/"
  "framework/controls|framework/core/ framework/pictures/ framework/text/ framework/controls/"
  "framework/web|framework/"
  "scalewise|framework/ scalewise/"
  "app/startup|framework/ app/ mainwindow/ overlays/ help/ scalewise/"
  "app|framework/ app/"
  "mainwindow|framework/ app/ mainwindow/ overlays/ help/"
  "overlays|framework/ app/ mainwindow/ overlays/"
  "help|framework/ app/ help/ scalewise/"
)
# Headers that a folder's files may not include although their prefix allows them.
forbidden=(
  "app|app/startup/"
  "mainwindow|app/startup/"
  "overlays|app/startup/"
  "help|app/startup/"
)

# The longest rule folder that holds the file, into folder and allowed; false when none does.
# It sets variables rather than printing: a subshell a file costs more than the check.
rule_for() {
  local file=$1 rule rule_folder
  folder="" allowed=""
  for rule in "${rules[@]}"; do
    rule_folder=${rule%%|*}
    if [[ $file == "$rule_folder"/* && ${#rule_folder} -gt ${#folder} ]]; then
      folder=$rule_folder
      allowed=${rule#*|}
    fi
  done
  [ -n "$folder" ]
}

mapfile -t files < <(find framework scalewise app mainwindow overlays help -type f \( -name '*.cpp' -o -name '*.h' \) \
  2>/dev/null | sort)

# One grep reads every file's includes, in the files' order (/dev/null: never standard input): a
# process a file made the check take over a minute on a busy machine.
status=0
checked=""
while IFS=: read -r file line include; do
  if [[ $file != "$checked" ]]; then
    checked=$file
    rule_for "$file" || folder=""
  fi
  [ -n "$folder" ] || continue
  path=""
  [[ $include =~ \"([^\"]*)\" ]] && path=${BASH_REMATCH[1]}
  ok=0
  if [[ $path != */* && ! $path =~ \.\. ]]; then
    ok=0 # a bare name would depend on the include path: project headers are named from the root
  else
    for prefix in $allowed; do
      [[ $path == "$prefix"* ]] && ok=1
    done
    for entry in "${forbidden[@]}"; do
      [[ ${entry%%|*} == "$folder" && $path == "${entry#*|}"* ]] && ok=0
    done
    [[ $path =~ (^|/)\.\.(/|$) ]] && ok=0
  fi
  if [ $ok -eq 0 ]; then
    echo "$file:$line: $folder may not include \"$path\""
    status=1
  fi
done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null "${files[@]}" || true)

if [ $status -eq 0 ]; then
  echo "architecture: every include runs the right way"
fi
exit $status
