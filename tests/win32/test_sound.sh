# The clips of a scene reach the sound server.
scenes=('[Scenes]' '0=1')
for n in $(seq 1 18); do scenes+=("$n=0"); done
write_ini '[ZINDLE]' 'Bye=0' 'SOUND=1' 'BLANK=0' "${scenes[@]}"
record_sound "$E2E_TMP/show.raw"
start_scr /s
saver_ready
sleep 12
stop_recording
peak=$(peak_level "$E2E_TMP/show.raw")
awk -v p="${peak:-0}" 'BEGIN { exit !(p > 0.05) }' || fail "nothing heard (peak ${peak:-none})"
