"""The assets one module makes, listed in the order it defines them.

A module keeps its own catalogue and puts `@catalogue(fields...)` above
each function that makes an asset; the registry joins the catalogues.
"""
from collections import namedtuple

# an image: its file name, pixel size, size drawn in the game, whether it
# is flattened onto black, and the function that draws it at a size
ImageEntry = namedtuple("ImageEntry", "name px drawn opaque fn", defaults=(False, None))
# a sound: its file name, "music" or "effect", its (min, max) seconds, and
# the function that renders its samples
SoundEntry = namedtuple("SoundEntry", "name kind length fn", defaults=(None,))


class Catalogue(list):
    def __init__(self, entry_type):
        super().__init__()
        self.entry_type = entry_type

    def __call__(self, *fields, **named):
        def add(fn):
            self.append(self.entry_type(*fields, fn=fn, **named))
            return fn
        return add
