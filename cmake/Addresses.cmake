# Every outside address that Nimbor knows. All of them are reached over https.
set(NIMBOR_OSM_HOST "www.openstreetmap.org" CACHE STRING "OSM web site: element links, attribution, web editor")
set(NIMBOR_OVERPASS_HOST_1 "overpass-api.de" CACHE STRING "First Overpass interpreter")
set(NIMBOR_OVERPASS_HOST_2 "overpass.private.coffee" CACHE STRING "Second Overpass interpreter")
# No public server of these tiles is known. Until a build names one, loads that need a tile say how to set it.
set(NIMBOR_TILE_HOST_PLACEHOLDER "tiles.example.org")
set(NIMBOR_TILE_HOST "${NIMBOR_TILE_HOST_PLACEHOLDER}" CACHE STRING "Server of o5m vector tiles")
set(NIMBOR_WIKIDATA_API_HOST "www.wikidata.org" CACHE STRING "Wikidata API")
set(NIMBOR_WIKIDATA_HOST "www.wikidata.org" CACHE STRING "Wikidata item pages")
set(NIMBOR_COMMONS_HOST "commons.wikimedia.org" CACHE STRING "Wikimedia Commons")
set(NIMBOR_WIKIPEDIA_HOST_SUFFIX ".wikipedia.org" CACHE STRING "What follows the language code in a Wikipedia host")
set(NIMBOR_TRANSFER_TIMEOUT_SECONDS "30" CACHE STRING "Seconds within which a server must begin to answer, and in each of which it must send 1 KiB")
set(NIMBOR_CONTACT_EMAIL "contact@example.org" CACHE STRING "Mailbox named in the User-Agent of Wikidata requests")

configure_file("${CMAKE_CURRENT_LIST_DIR}/addresses_p.h.in" "${PROJECT_BINARY_DIR}/generated/nimbor/addresses_p.h")
