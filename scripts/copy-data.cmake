# Copies the demo world's text files (data/) into the game folder; a missing
# data/ folder copies nothing. The demo's config.ini is copied only into a
# game folder that has none: a player's own settings are never overwritten.
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}" PATTERN "config.ini" EXCLUDE)
  if(EXISTS "${SRC}/config.ini" AND NOT EXISTS "${DST}/config.ini")
    file(COPY "${SRC}/config.ini" DESTINATION "${DST}")
  endif()
endif()
