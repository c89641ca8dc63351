# Writes two CSV files of navtool load, OLD and NEW, of N records that all
# hold one key (ident ONE, a VOR) in sixteen states at random places: NEW
# keeps 60 in 100 of OLD as they are, changes the frequency of 20, moves 10,
# drops 10 and adds N/10 of its own. diff and delta pair such a key record
# by record, so their time on it shows how the pairing grows with a key.
#
#   awk -v n=N -v old=OLD -v new=NEW -f bench/one_key.awk
function record(i, lat, lon, freq) {
  return sprintf("ONE,V,%.2f,\"STATION %d,%s\",%.4f,%.4f,15,E,100", freq, i, state[i % 16], lat, lon)
}
BEGIN {
  split("WA OR CA NV ID MT UT AZ NM CO TX OK KS NE SD ND", codes, " ")
  for (s = 1; s <= 16; ++s) state[s - 1] = codes[s]
  header = "ident,type,freq,name,lat,lon,var,var_dir,elev"
  print header > old
  print header > new
  srand(1)
  for (i = 0; i < n; ++i) {
    lat = 30 + 18 * rand(); lon = -124 + 24 * rand(); freq = 108 + 9 * rand()
    print record(i, lat, lon, freq) > old
    x = rand()
    if (x < 0.6) print record(i, lat, lon, freq) > new
    else if (x < 0.8) print record(i, lat, lon, freq + 0.05) > new
    else if (x < 0.9) print record(i, lat + 0.01, lon, freq) > new
  }
  for (i = n; i < n + n / 10; ++i) print record(i, 30 + 18 * rand(), -124 + 24 * rand(), 110) > new
}
