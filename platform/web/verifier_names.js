// The WebAssembly verifier's file names, as bytes. Node.js hands a program its
// arguments, and takes file names, as strings of characters, so a name that is
// not UTF-8 would reach the game changed and name no file. Here the arguments
// are read as the bytes they are (/proc/self/cmdline), the game gets those very
// bytes, and a name the game passes back to the file calls is opened by them.
//
// In between, a byte that is not part of a whole UTF-8 character travels as one
// of the characters U+F780 to U+F7FF (U+F700 and the byte); a name that holds
// such a character itself has its bytes sent the same way, so every name goes
// there and back as the bytes it was. Appended to the verifier's script
// (--post-js), where it replaces the runtime's own conversions of names.

function vqStringOfBytes(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length;) {
        const lead = bytes[i];
        let more = -1, point = 0, least = 0;
        if (lead < 0x80) {
            text += String.fromCharCode(lead);
            ++i;
            continue;
        } else if ((lead & 0xe0) === 0xc0) {
            more = 1, point = lead & 0x1f, least = 0x80;
        } else if ((lead & 0xf0) === 0xe0) {
            more = 2, point = lead & 0x0f, least = 0x800;
        } else if ((lead & 0xf8) === 0xf0) {
            more = 3, point = lead & 0x07, least = 0x10000;
        }
        let whole = more > 0 && i + more < bytes.length;
        for (let k = 1; whole && k <= more; ++k) {
            const next = bytes[i + k];
            whole = (next & 0xc0) === 0x80;
            point = (point << 6) | (next & 0x3f);
        }
        whole = whole && point >= least && point <= 0x10ffff &&
                !(point >= 0xd800 && point <= 0xdfff) && !(point >= 0xf780 && point <= 0xf7ff);
        if (whole) {
            text += String.fromCodePoint(point);
            i += more + 1;
        } else {
            text += String.fromCharCode(0xf700 + lead);
            ++i;
        }
    }
    return text;
}

function vqBytesOfString(text) {
    const bytes = [];
    for (const character of text) {
        const point = character.codePointAt(0);
        if (point >= 0xf780 && point <= 0xf7ff) {
            bytes.push(point - 0xf700);
        } else {
            for (const b of Buffer.from(character, 'utf8')) bytes.push(b);
        }
    }
    return Uint8Array.from(bytes);
}

UTF8ToString = function(pointer, maxBytesToRead) {
    if (!pointer) return '';
    const limit = maxBytesToRead === undefined ? HEAPU8.length : pointer + maxBytesToRead;
    let end = pointer;
    while (end < limit && HEAPU8[end]) ++end;
    return vqStringOfBytes(HEAPU8.subarray(pointer, end));
};

allocateUTF8OnStack = function(text) {
    const bytes = vqBytesOfString(text);
    const at = stackAlloc(bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAPU8[at + bytes.length] = 0;
    return at;
};

(function() {
    const files = require('fs');
    // A name that carries a byte on its way is opened by its bytes.
    const byBytes = (argument) => typeof argument === 'string' && /[\uf780-\uf7ff]/.test(argument)
        ? Buffer.from(vqBytesOfString(argument))
        : argument;
    for (const name of ['openSync', 'statSync', 'lstatSync', 'readdirSync', 'readlinkSync',
                        'realpathSync', 'accessSync', 'existsSync']) {
        const original = files[name];
        if (typeof original !== 'function') continue;
        files[name] = function(...args) {
            return original.apply(this, args.map(byBytes));
        };
    }
    // The arguments as their bytes: the last ones of the command line, after
    // Node.js's own.
    let line;
    try {
        line = files.readFileSync('/proc/self/cmdline');
    } catch (e) {
        return;  // no /proc here: the arguments as Node.js gave them
    }
    const words = [];
    for (let start = 0, i = 0; i < line.length; ++i) {
        if (line[i] !== 0) continue;
        words.push(line.subarray(start, i));
        start = i + 1;
    }
    const count = process.argv.length - 2;
    if (words.length >= count + 2) arguments_ = words.slice(words.length - count).map(vqStringOfBytes);
})();
