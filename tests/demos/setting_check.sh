# Sourced by the demo tests that write demos by hand.
# The check a setting's line carries (docs/demos.md): FNV-1a of its words.
setting_check() {
    local text="vardenquest demo setting $1 $2" hash=2166136261 i code
    for ((i = 0; i < ${#text}; i++)); do
        printf -v code '%d' "'${text:i:1}"
        hash=$(((hash ^ code) * 16777619 & 0xffffffff))
    done
    printf '%08x' "$hash"
}
