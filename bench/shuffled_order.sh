# Sourced by the whole-program benches: the order of a round's cases.
#
# shuffled_order sets the array order to the array cases shuffled
# (Fisher-Yates) by bash's generator, which the caller seeds once
# (RANDOM=1) so that every run has the same orders. Shuffled anew every
# round, no case always follows the same one: what the case before leaves
# behind (a big synced output's journal, the caches) falls on every case
# alike.
shuffled_order() {
  order=("${cases[@]}")
  local i j swap
  for ((i = ${#order[@]} - 1; i > 0; i--)); do
    j=$((RANDOM % (i + 1)))
    swap=${order[i]}
    order[i]=${order[j]}
    order[j]=$swap
  done
}
