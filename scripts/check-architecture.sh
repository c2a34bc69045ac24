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

rule_for() { # the longest rule folder that holds the file
  local file=$1 best="" allowed=""
  for rule in "${rules[@]}"; do
    local folder=${rule%%|*}
    if [[ $file == "$folder"/* && ${#folder} -gt ${#best} ]]; then
      best=$folder
      allowed=${rule#*|}
    fi
  done
  [ -n "$best" ] && echo "$best|$allowed"
}

status=0
while IFS= read -r file; do
  rule=$(rule_for "$file") || continue
  folder=${rule%%|*}
  allowed=${rule#*|}
  while IFS=: read -r line include; do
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
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find framework scalewise app mainwindow overlays help -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)

if [ $status -eq 0 ]; then
  echo "architecture: every include runs the right way"
fi
exit $status
