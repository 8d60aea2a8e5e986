"""Writes FILE.br and FILE.gz beside each file of the site, for a server to send by Accept-Encoding.

Usage: precompress.py FOLDER
A file is compressed again only when it is newer than its compressed copies; a copy that saves less than a
twentieth is not kept (the font and the icon are compressed already), so the server sends the file itself.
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


def main(folder):
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.endswith(kSuffixes) or not os.path.isfile(path) or os.path.islink(path):
            continue
        stamp = os.stat(path).st_mtime_ns
        for suffix in kSuffixes:
            target = path + suffix
            if os.path.exists(target) and os.stat(target).st_mtime_ns >= stamp:
                continue
            with open(path, 'rb') as f:
                data = f.read()
            packed = compress(data, suffix)
            if len(packed) <= len(data) * 19 // 20:
                with open(target + '.part', 'wb') as f:
                    f.write(packed)
                os.replace(target + '.part', target)
            elif os.path.exists(target):
                os.remove(target)
    # Copies whose file has gone.
    for name in os.listdir(folder):
        if name.endswith(kSuffixes) and not os.path.exists(os.path.join(folder, name[:-3])):
            os.remove(os.path.join(folder, name))


if __name__ == '__main__':
    main(sys.argv[1])
