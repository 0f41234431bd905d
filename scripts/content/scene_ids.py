"""Scene ids shared by the content scripts: copies of an entity that can stand side by side in one scene."""


def renamed(entity, suffix):
    """A copy whose ids and "#id" references carry a suffix, so several copies share one scene."""
    ids = set()

    def collect(v):
        if isinstance(v, dict):
            if "id" in v:
                ids.add("#" + v["id"])
            for x in v.values():
                collect(x)
        elif isinstance(v, list):
            for x in v:
                collect(x)

    collect(entity)

    def walk(v):
        if isinstance(v, dict):
            return {k: (x + suffix if k == "id" else walk(x)) for k, x in v.items()}
        if isinstance(v, list):
            return [walk(x) for x in v]
        if isinstance(v, str) and v in ids:
            return v + suffix
        return v

    return walk(entity)
