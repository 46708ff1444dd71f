# Who the game is to a desktop, a package and a software centre, kept here
# alone so that its owner changes them once: the desktop entry, the icons' and
# the metainfo's names, the window's Wayland class, the .deb's maintainer and
# homepage, its changelog's signature and the copyright file all take them
# from here. Each is a placeholder until the owner names the real one
# (docs/packaging.md#the-identity).

# The reverse-DNS name of the game's desktop entry, icons and metainfo.
set(VQ_APP_ID org.example.vardenquest)
# Who makes the game: the metainfo's developer, the package's vendor, the
# copyright holder.
set(VQ_DEVELOPER "Vornax")
# Who answers for the package: its Maintainer field and its changelog's.
set(VQ_MAINTAINER "Vornax <vardenquest@example.org>")
# The game's site: the package's and the metainfo's homepage, the copyright's
# source, and where the metainfo's screenshot is published.
set(VQ_HOMEPAGE "https://vardenquest.example.org/")
