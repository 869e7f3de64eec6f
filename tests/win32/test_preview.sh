# The preview fills its parent's client area with a child window and ends when the parent goes.
out=$E2E_TMP/preview.out
timeout 60 wine "$TEST_WINDOW" preview "Z:${ZINDLE//\//\\}" 152 112 6 >"$out" 2>/dev/null || true
grep -q '^parent 152x112 children=1' "$out" || fail "the parent holds no one child: $(cat "$out")"
grep -q '^child 0,0 152x112 visible=1 saver=1' "$out" || fail "no child filling the parent: $(cat "$out")"
grep -q '^saver ended' "$out" || fail "the preview outlived its parent: $(cat "$out")"
