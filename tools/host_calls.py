#!/usr/bin/env python3
"""Prints the host calls (host/HostCallTable.h) and the library's exported entry points
(host/HostEntryPoints.h, app/StartupHook.cpp) as the Markdown tables of docs/android.md.

  host_calls.py            print the tables
  host_calls.py --check F  exit 1 when the tables in F (between the markers) differ
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
BEGIN = "<!-- host calls: made by tools/host_calls.py, do not edit -->"
END = "<!-- end of host calls -->"

JAVA_TYPES = {"Z": "boolean", "I": "int", "J": "long", "V": "void", "S": "String"}
JNI_TYPES = {"jlong": "long", "jint": "int", "jstring": "String", "jbyteArray": "byte[]"}


def signature_types(signature):
    """The Java types of a JNI signature's parameters and its result."""
    found = []
    body = signature[1:]
    while body:
        if body.startswith("Ljava/lang/String;"):
            found.append("S")
            body = body[len("Ljava/lang/String;"):]
        elif body[0] == ")":
            found.append(")")
            body = body[1:]
        else:
            found.append(body[0])
            body = body[1:]
    split = found.index(")")
    return [JAVA_TYPES[t] for t in found[:split]], JAVA_TYPES[found[split + 1]]


def host_calls():
    text = (ROOT / "host/HostCallTable.h").read_text(encoding="utf-8")
    table = text[text.index("#define QUIZ_HOST_CALLS(X)"):text.index("enum class HostCall")]
    table = table.replace("\\\n", " ")
    calls = []
    for match in re.finditer(r"X\((\w+),\s*\"([^\"]+)\",\s*\"([^\"]+)\",\s*((?:\"[^\"]*\"\s*)+)\)", table):
        name, host_class, method, parts = match.groups()
        signature = "".join(re.findall(r"\"([^\"]*)\"", parts))
        calls.append((name, host_class.replace("/", "."), method, signature))
    return calls


def entry_points():
    text = (ROOT / "host/HostEntryPoints.h").read_text(encoding="utf-8")
    points = []
    for match in re.finditer(r"JNICALL\s+Java_com_nerova_(\w+?)_(\w+)\(JNIEnv\* env, jclass cls,?\s*([^)]*)\)", text):
        cls, method, params = match.groups()
        types = [JNI_TYPES[p.split()[0]] for p in params.replace("\n", " ").split(",") if p.strip()]
        points.append((f"com.nerova.{cls}", method, types))
    return points


def tables():
    lines = [BEGIN, "", "| Call | Host class | Java method |", "|---|---|---|"]
    for name, host_class, method, signature in host_calls():
        params, result = signature_types(signature)
        lines.append(f"| `{name}` | `{host_class}` | `static {result} {method}({', '.join(params)})` |")
    lines += ["", "| Entry point (a `native` method of the host class) | Host class |", "|---|---|"]
    for host_class, method, types in entry_points():
        lines.append(f"| `static native void {method}({', '.join(types)})` | `{host_class}` |")
    lines += ["", END]
    return "\n".join(lines)


def main(argv):
    generated = tables()
    if len(argv) == 3 and argv[1] == "--check":
        text = Path(argv[2]).read_text(encoding="utf-8")
        if BEGIN not in text or END not in text:
            print(f"{argv[2]}: no host call tables between the markers")
            return 1
        current = text[text.index(BEGIN):text.index(END) + len(END)]
        if current != generated:
            print(f"{argv[2]}: the host call tables differ from host/HostCallTable.h; "
                  "paste the output of tools/host_calls.py between the markers")
            return 1
        print(f"{argv[2]}: the host call tables match host/HostCallTable.h")
        return 0
    print(generated)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
