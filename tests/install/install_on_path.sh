#!/usr/bin/env bash
# install_on_path.sh SOURCE_DIR BUILD_DIR APP_ID OUTDIR: make install into a
# user's ~/.local puts the game in that prefix's bin/, so it starts from PATH,
# and its desktop entry and icons where desktops look under that prefix, with
# no lintian overrides; /usr/local gets bin/ too. make uninstall leaves the
# prefix as it was, its own files and folders kept; a file put since into a
# folder of the game's stays with its folder; a second uninstall is refused.
set -u
sources=$1 build=$2 id=$3 out=$4
rm -rf "$out" && mkdir -p "$out"
fail() { echo "install_on_path: $*" >&2; exit 1; }
install_game=$sources/tools/install-game.sh

# make install and make uninstall are this script's two steps, after the build.
for action in install uninstall; do
    recipe=$(make -n -C "$sources" "$action" PREFIX="$out/p" 2>&1) || fail "make -n $action failed: $recipe"
    grep -qF "./tools/install-game.sh $action build \"$out/p\"" <<<"$recipe" ||
        fail "make $action does not run tools/install-game.sh $action: $recipe"
done

home=$out/home prefix=$out/home/.local
mkdir -p "$prefix/share/applications" "$prefix/lib"
echo '[Desktop Entry]' >"$prefix/share/applications/other.desktop"
chmod 700 "$prefix/lib"
listing() { (cd "$home" && find . -printf '%y %m %p\n' | LC_ALL=C sort); }
listing >"$out/before"

"$install_game" install "$build" "$prefix" >"$out/install.log" 2>&1 || fail "install failed: $(cat "$out/install.log")"
found=$(PATH=$prefix/bin:$PATH command -v vardenquest)
[[ $found == "$prefix/bin/vardenquest" ]] || fail "PATH finds '$found', not the installed game"
said=$(PATH=$prefix/bin:$PATH vardenquest --version) || fail "the installed game's --version failed"
[[ $said == "vardenquest "* ]] || fail "--version said '$said'"
[[ -x $prefix/libexec/vardenquest/vardenquest-window && ! -e $prefix/games ]] ||
    fail "the programs are not in bin/ and libexec/vardenquest/"
grep -qx "Exec=$prefix/bin/vardenquest" "$prefix/share/applications/$id.desktop" ||
    fail "the desktop entry does not start $prefix/bin/vardenquest"
[[ -f $prefix/share/icons/hicolor/48x48/apps/$id.png && -f $prefix/share/metainfo/$id.metainfo.xml ]] ||
    fail "no icon or metainfo under $prefix/share"
[[ ! -e $prefix/share/lintian ]] || fail "make install installed lintian overrides"

"$install_game" uninstall "$build" "$prefix" >"$out/uninstall.log" 2>&1 ||
    fail "uninstall failed: $(cat "$out/uninstall.log")"
listing >"$out/after"
diff "$out/before" "$out/after" >&2 || fail "the prefix is not as it was before the install (above)"

# A file of the player's in a folder the game made keeps that folder.
"$install_game" install "$build" "$prefix" >"$out/install.log" 2>&1 || fail "the second install failed"
echo mine >"$prefix/share/doc/vardenquest/notes.txt"
"$install_game" uninstall "$build" "$prefix" >"$out/uninstall.log" 2>&1 || fail "the second uninstall failed"
[[ -f $prefix/share/doc/vardenquest/notes.txt ]] || fail "uninstall removed a file the game did not install"
rm "$prefix/share/doc/vardenquest/notes.txt"
rmdir "$prefix/share/doc/vardenquest" "$prefix/share/doc"
listing >"$out/after"
diff "$out/before" "$out/after" >&2 || fail "the second uninstall left the prefix otherwise changed (above)"
said=$("$install_game" uninstall "$build" "$prefix" 2>&1) && fail "a second uninstall ran: $said"
grep -q 'no record' <<<"$said" || fail "a second uninstall did not say why it was refused: $said"

# Under /usr/local, below DESTDIR as a package build stages it, by one whose
# umask hides new files (sudo under umask 077): every other user can still
# reach and start the game.
(umask 077 && DESTDIR=$out/stage "$install_game" install "$build" /usr/local) >"$out/install.log" 2>&1 ||
    fail "install into DESTDIR failed: $(cat "$out/install.log")"
[[ -x $out/stage/usr/local/bin/vardenquest ]] || fail "under /usr/local the game is not in bin/"
closed=$(find "$out/stage/usr/local" -type d ! -perm -0755)
[[ -z $closed ]] || fail "under umask 077 the install made folders others cannot enter: $closed"
DESTDIR=$out/stage "$install_game" uninstall "$build" /usr/local >"$out/uninstall.log" 2>&1 ||
    fail "uninstall from DESTDIR failed: $(cat "$out/uninstall.log")"
# DESTDIR was not there before: the install made it, the uninstall removes it.
[[ ! -e $out/stage ]] || fail "uninstall left in DESTDIR: $(cd "$out/stage" && find . | head)"
echo "install_on_path: bin/ under ~/.local and /usr/local, on PATH, and off again"
