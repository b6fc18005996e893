#!/usr/bin/env bash
# Checks that the engine's folders, and above them the game's, include only downwards. Lowest first;
# folders on one line are siblings and do not include each other.
# The engine:
#   core <- resources <- input, render, audio <- ui <- retro, charts, twod <- services <- app <- sdl, headless <- web
# platform/core includes nothing outside platform/core, and nothing under platform/ includes game code.
# The game, on top of the whole engine:
#   foundation <- services <- model <- desk <- errors
#     <- server, hardware, minigames/block_puzzle, minigames/bug_rush, minigames/freecell,
#        minigames/mine_sweeper, minigames/mirrapix
#     <- desktop <- app
# Prints every include that breaks the order and exits 1 when there is one.
# Usage: tools/check_layers.sh [REPOSITORY]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

declare -A layer=(
  [core]=0 [resources]=1 [input]=2 [render]=2 [audio]=2 [ui]=3 [retro]=4 [charts]=4 [twod]=4
  [services]=5 [app]=6 [sdl]=7 [headless]=7 [web]=8
)

bad=0
files=0
includes=0
report() {
  echo "$1"
  bad=$((bad + 1))
}

for dir in platform/*/; do
  name=$(basename "$dir")
  [ -n "${layer[$name]+x}" ] || report "platform/$name: a folder with no place in the layer order"
done

while IFS= read -r file; do
  files=$((files + 1))
  from=${file#platform/}
  from=${from%%/*}
  [ -n "${layer[$from]+x}" ] || continue
  while IFS=: read -r line text; do
    includes=$((includes + 1))
    [[ $text =~ \"([^\"]*)\" ]] && target=${BASH_REMATCH[1]}
    case "$target" in
      platform/*/*) ;;
      *)
        report "$file:$line: includes \"$target\", which is not part of the engine"
        continue
        ;;
    esac
    to=${target#platform/}
    to=${to%%/*}
    [ "$to" = "$from" ] && continue
    if [ -z "${layer[$to]+x}" ]; then
      report "$file:$line: includes \"$target\" from a folder with no place in the layer order"
    elif [ "$from" = core ]; then
      report "$file:$line: includes \"$target\": platform/core includes only platform/core"
    elif [ "${layer[$to]}" -ge "${layer[$from]}" ]; then
      report "$file:$line: includes \"$target\": $from may include only layers below it"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find platform -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) | sort)

# The game's folders. A mini-game's folder is minigames/NAME; nothing lies in minigames/ itself.
declare -A game=(
  [foundation]=0 [services]=1 [model]=2 [desk]=3 [errors]=4
  [server]=5 [hardware]=5 [minigames/block_puzzle]=5 [minigames/bug_rush]=5 [minigames/freecell]=5
  [minigames/mine_sweeper]=5 [minigames/mirrapix]=5
  [desktop]=6 [app]=7
)
# Folders of C++ code that are no layer: the test, benchmark and fuzzing programs sit on everything.
outside=" platform tests bench fuzz build "
folder=""
game_folder() {
  case "$1" in
    minigames/*/*) folder=${1#minigames/} && folder=minigames/${folder%%/*} ;;
    */*) folder=${1%%/*} ;;
    *) folder="" ;;
  esac
}

while IFS= read -r file; do
  game_folder "$file"
  from=$folder
  case "$outside" in *" ${from%%/*} "*) continue ;; esac
  files=$((files + 1))
  if [ -z "${game[$from]+x}" ]; then
    report "$file: a folder with no place in the layer order"
    continue
  fi
  while IFS=: read -r line text; do
    includes=$((includes + 1))
    [[ $text =~ \"([^\"]*)\" ]] && target=${BASH_REMATCH[1]}
    case "$target" in platform/*) continue ;; esac
    game_folder "$target"
    to=$folder
    [ "$to" = "$from" ] && continue
    if [ -z "${game[$to]+x}" ]; then
      report "$file:$line: includes \"$target\" from a folder with no place in the layer order"
    elif [ "${game[$to]}" -ge "${game[$from]}" ]; then
      report "$file:$line: includes \"$target\": $from may include only layers below it"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find . -path ./.git -prune -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) -print |
  sed 's#^\./##' | sort)

if [ "$bad" -gt 0 ]; then
  echo "$bad include(s) break the layer order ($files files, $includes includes checked)"
  exit 1
fi
echo "layer order holds: $files files, $includes includes checked"
