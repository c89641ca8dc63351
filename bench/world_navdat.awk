# world.csv rows to nav.dat rows (810): each record its rows, a VOR-DME or
# VORTAC its DME row too, and an ILS localizer beside each record, so that
# the list has about as many rows of each kind as the world's.
BEGIN { FS = "\""; print "I"; print "810 Version - made from examples/world.csv for the benchmark" }
NR > 1 {
  split($1, head, ","); split($3, tail, ",")
  ident = head[1]; type = head[2]; freq = head[3]
  town = $2; sub(/,.*/, "", town)
  lat = tail[2]; lon = tail[3]; var = (tail[5] == "W" ? -tail[4] : tail[4]); elev = tail[6]
  vhf = int(freq * 100 + 0.5)
  if (type == "N") printf "2 %s %s %s %d 25 0.0 %s %s NDB\n", lat, lon, elev, freq, ident, town
  else if (type ~ /^V/) {
    kind = type == "VT" ? "VORTAC" : type == "VD" ? "VOR-DME" : "VOR"
    printf "3 %s %s %s %d 130 %s %s %s %s\n", lat, lon, elev, vhf, var, ident, town, kind
    if (type != "V") printf "12 %s %s %s %d 130 0.0 %s %s %s\n", lat, lon, elev, vhf, ident, town, kind
  } else printf "13 %s %s %s %d 130 0.0 %s %s %s\n", lat, lon, elev, vhf, ident, town, type == "T" ? "TACAN" : "DME"
  printf "4 %s %s %s 11030 18 180.0 I%s K%s 16L ILS-cat-I\n", lat + 0.01, lon, elev, substr(ident, 1, 3), substr(ident, 1, 3)
}
END { print "99" }
