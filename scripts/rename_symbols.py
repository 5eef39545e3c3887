#!/usr/bin/env python3
"""Give exports of a linked shared library names that the linker cannot.

Some exports must carry decorated names such as
"?NewtonWorld_SetTimestep@@YAXPEBVNewtonWorld@@M@Z". GNU tools read "@@" as a
symbol version, so such a name cannot come out of the compiler or the linker.
The library's objects therefore define each of these exports under a
placeholder: the decorated name with every character that may not appear in
an identifier replaced by 'x', which keeps the length. After linking, this
script rewrites each placeholder into its decorated name, in place:

  - in the dynamic string table (.dynstr) and the static one (.strtab), at the
    offsets the symbols name, so no offset moves;
  - in the SysV hash table (.hash), where each renamed symbol is moved to the
    chain of its new hash. The library must be linked with
    --hash-style=sysv: a GNU hash table orders the symbols themselves by hash,
    which a rename cannot preserve, so one present is an error.

The decorated names are read from the public headers, from every
  #define MORVO_<NAME>_SYMBOL "<decorated name>"
so the header a host reads is the one list. Running the script again on a
library already rewritten changes nothing.

usage: rename_symbols.py LIBRARY INCLUDE_DIR
"""
import os
import re
import struct
import sys

SHT_SYMTAB, SHT_STRTAB, SHT_HASH, SHT_DYNAMIC, SHT_DYNSYM = 2, 3, 5, 6, 11
SHT_GNU_HASH = 0x6FFFFFF6
DT_NULL, DT_NEEDED, DT_SONAME, DT_RPATH, DT_RUNPATH = 0, 1, 14, 15, 29
DT_GNU_HASH = 0x6FFFFEF5


class Failure(Exception):
    pass


def placeholder_for(decorated):
    return re.sub(r"[^A-Za-z0-9_]", "x", decorated)


def elf_hash(name):
    h = 0
    for c in name:
        h = ((h << 4) + c) & 0xFFFFFFFF
        g = h & 0xF0000000
        if g:
            h ^= g >> 24
        h &= ~g & 0xFFFFFFFF
    return h


def decorated_names(include_dir):
    pattern = re.compile(r'#define\s+MORVO_\w+_SYMBOL\s+"([^"]+)"')
    names = []
    for root, _, files in os.walk(include_dir):
        for f in sorted(files):
            if f.endswith(".h"):
                with open(os.path.join(root, f), encoding="utf-8") as text:
                    names += pattern.findall(text.read())
    return names


class Elf:
    def __init__(self, data):
        if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
            raise Failure("not a little-endian 64-bit ELF file")
        self.data = data
        shoff, = struct.unpack_from("<Q", data, 0x28)
        shentsize, shnum = struct.unpack_from("<HH", data, 0x3A)
        self.sections = []
        for i in range(shnum):
            (name, type_, flags, addr, offset, size, link, info, align,
             entsize) = struct.unpack_from("<IIQQQQIIQQ", data, shoff + i * shentsize)
            self.sections.append(dict(type=type_, offset=offset, size=size, link=link,
                                      entsize=entsize))

    def of_type(self, type_):
        return [s for s in self.sections if s["type"] == type_]

    def string(self, strtab, offset):
        start = strtab["offset"] + offset
        return bytes(self.data[start:self.data.index(b"\0", start)])

    def symbols(self, symtab):
        """(index, name offset) of every entry of a symbol table."""
        count = symtab["size"] // symtab["entsize"]
        for i in range(count):
            st_name, = struct.unpack_from("<I", self.data, symtab["offset"] + i * symtab["entsize"])
            yield i, st_name

    def dynamic_string_offsets(self):
        for dyn in self.of_type(SHT_DYNAMIC):
            for pos in range(dyn["offset"], dyn["offset"] + dyn["size"], 16):
                tag, value = struct.unpack_from("<qQ", self.data, pos)
                if tag == DT_NULL:
                    break
                if tag == DT_GNU_HASH:
                    raise Failure("the library has a GNU hash table: link it with "
                                  "--hash-style=sysv")
                if tag in (DT_NEEDED, DT_SONAME, DT_RPATH, DT_RUNPATH):
                    yield value


def rename_in_table(elf, symtab, renames, required):
    """Rewrites placeholder names in one symbol table's string table.
    Returns the indices of the renamed symbols with their new names."""
    strtab = elf.sections[symtab["link"]]
    entries = list(elf.symbols(symtab))
    referenced = {off for _, off in entries}
    if symtab["type"] == SHT_DYNSYM:
        referenced |= set(elf.dynamic_string_offsets())
    renamed = []
    for placeholder, decorated in renames.items():
        hits = [(i, off) for i, off in entries if elf.string(strtab, off) == placeholder]
        done = any(elf.string(strtab, off) == decorated for _, off in entries)
        if not hits:
            if required and not done:
                raise Failure("no export named %s (for %s)" % (placeholder.decode(), decorated.decode()))
            continue
        for i, off in hits:
            # A string that shares the placeholder's bytes (the linker merges
            # a string into another that ends with it) would be renamed too.
            run = off
            while run > 0 and elf.data[strtab["offset"] + run - 1] != 0:
                run -= 1
            if any(run <= o < off + len(placeholder) and o != off for o in referenced):
                raise Failure("another name shares the bytes of %s" % placeholder.decode())
            start = strtab["offset"] + off
            elf.data[start:start + len(decorated)] = decorated
            renamed.append((i, placeholder, decorated))
    return renamed


def rehash(elf, dynsym, renamed):
    tables = [s for s in elf.of_type(SHT_HASH) if elf.sections[s["link"]] is dynsym]
    if elf.of_type(SHT_GNU_HASH):
        raise Failure("the library has a GNU hash table: link it with --hash-style=sysv")
    if len(tables) != 1:
        raise Failure("the library has no SysV hash table: link it with --hash-style=sysv")
    base = tables[0]["offset"]
    nbucket, nchain = struct.unpack_from("<II", elf.data, base)
    if nchain != dynsym["size"] // dynsym["entsize"]:
        raise Failure("hash table and dynamic symbol table disagree")
    bucket = list(struct.unpack_from("<%dI" % nbucket, elf.data, base + 8))
    chain = list(struct.unpack_from("<%dI" % nchain, elf.data, base + 8 + 4 * nbucket))

    for index, old, new in renamed:
        b = elf_hash(old) % nbucket
        if bucket[b] == index:
            bucket[b] = chain[index]
        else:
            i = bucket[b]
            while i and chain[i] != index:
                i = chain[i]
            if not i:
                raise Failure("%s is not in its hash chain" % old.decode())
            chain[i] = chain[index]
        b = elf_hash(new) % nbucket
        chain[index] = bucket[b]
        bucket[b] = index

    struct.pack_into("<%dI" % nbucket, elf.data, base + 8, *bucket)
    struct.pack_into("<%dI" % nchain, elf.data, base + 8 + 4 * nbucket, *chain)
    return bucket, chain


def lookup(elf, dynsym, bucket, chain, name):
    """Walks the hash table as the dynamic loader does."""
    strtab = elf.sections[dynsym["link"]]
    names = dict(elf.symbols(dynsym))
    i = bucket[elf_hash(name) % len(bucket)]
    while i:
        if elf.string(strtab, names[i]) == name:
            return i
        i = chain[i]
    return None


def main(argv):
    if len(argv) != 3:
        raise Failure("usage: rename_symbols.py LIBRARY INCLUDE_DIR")
    library, include_dir = argv[1], argv[2]
    renames = {}
    for decorated in decorated_names(include_dir):
        placeholder = placeholder_for(decorated)
        renames[placeholder.encode()] = decorated.encode()
    if not renames:
        return

    with open(library, "rb") as f:
        elf = Elf(bytearray(f.read()))
    dynsyms = elf.of_type(SHT_DYNSYM)
    if len(dynsyms) != 1:
        raise Failure("expected one dynamic symbol table")
    dynsym = dynsyms[0]
    list(elf.dynamic_string_offsets())  # refuses a GNU hash table early

    renamed = rename_in_table(elf, dynsym, renames, required=True)
    for symtab in elf.of_type(SHT_SYMTAB):
        rename_in_table(elf, symtab, renames, required=False)
    if not renamed:
        return  # already rewritten
    bucket, chain = rehash(elf, dynsym, renamed)
    for index, old, new in renamed:
        if lookup(elf, dynsym, bucket, chain, new) != index or lookup(elf, dynsym, bucket, chain, old):
            raise Failure("hash table check failed for %s" % new.decode())

    temporary = library + ".renaming"
    with open(temporary, "wb") as f:
        f.write(elf.data)
    os.chmod(temporary, os.stat(library).st_mode)
    os.replace(temporary, library)
    for _, old, new in renamed:
        print("renamed %s -> %s" % (old.decode(), new.decode()))


if __name__ == "__main__":
    try:
        main(sys.argv)
    except Failure as failure:
        sys.exit("rename_symbols.py: %s" % failure)
