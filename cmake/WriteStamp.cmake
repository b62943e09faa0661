# cmake -DIN=file -DOUT=stamp -P WriteStamp.cmake: writes the SHA-256 of IN to OUT, so a
# launch can tell that a shipped asset changed without reading the asset itself.
file(SHA256 "${IN}" _hash)
file(WRITE "${OUT}" "${_hash}\n")
