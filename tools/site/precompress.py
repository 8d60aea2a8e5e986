"""Compressed copies of the site's files, and the program's built-in pictures compressed.

Usage: precompress.py FOLDER           writes FILE.br and FILE.gz beside each file under FOLDER, for a
                                       server to send by Accept-Encoding

A file is compressed again only when it is newer than its copies; a copy that saves less than a twentieth
is not kept (the font and the icon are compressed already), so the server sends the file itself.
"""
import gzip
import os
import sys

import brotli

kSuffixes = ('.br', '.gz')


def compress(data, suffix):
    if suffix == '.br':
        return brotli.compress(data, quality=11)
    # No name and no time in the header: the same file compresses to the same bytes.
    return gzip.compress(data, compresslevel=9, mtime=0)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + '.part', 'wb') as f:
        f.write(data)
    os.replace(path + '.part', path)


def precompress(folder):
    for top, _, names in os.walk(folder):
        for name in sorted(names):
            path = os.path.join(top, name)
            if name.endswith(kSuffixes):
                # A copy whose file has gone goes too.
                if not os.path.exists(path[:-3]):
                    os.remove(path)
                continue
            if os.path.islink(path) or name.endswith('.part'):
                continue
            stamp = os.stat(path).st_mtime_ns
            data = None
            for suffix in kSuffixes:
                target = path + suffix
                if os.path.exists(target) and os.stat(target).st_mtime_ns >= stamp:
                    continue
                if data is None:
                    with open(path, 'rb') as f:
                        data = f.read()
                packed = compress(data, suffix)
                if len(packed) <= len(data) * 19 // 20:
                    write(target, packed)
                elif os.path.exists(target):
                    os.remove(target)


def main(args):
    precompress(args[0])


if __name__ == '__main__':
    main(sys.argv[1:])
