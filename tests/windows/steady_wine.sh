#!/bin/sh
# steady_wine.sh ARGS...: wine ($VQ_WINE_BINARY) with the kernel's address
# randomisation off for it and what it starts. Now and then the randomised
# layout covers the address where wine maps the shared user data, and wine ends
# with status 1 ("failed to map the shared user data") before the program is
# even loaded; with the layout fixed that address is always free.
exec setarch "$(uname -m)" -R "$VQ_WINE_BINARY" "$@"
