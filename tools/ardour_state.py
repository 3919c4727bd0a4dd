#!/usr/bin/env python3
"""The plug-in's state in the forms the Ardour checks (tools/check-ardour-*.sh) hand to Ardour and
read back from it. The state is the processor's XML in JUCE's binary wrapping (a header, the text,
a zero byte); JUCE's LV2 wrapper keeps it in JUCE's own base64 as the property <URI>:StateString,
its VST2 wrapper as the plug-in's chunk, its VST3 wrapper as the component state followed by JUCE's
private data; Ardour's session file keeps the VST2 chunk, and the VST3's state as a .vstpreset
(whose "Comp" chunk is the component state), in standard base64.

  ardour_state.py encode <xml file>                 the StateString of that XML
  ardour_state.py string <state.ttl> <uri>          the StateString in an Ardour state file
  ardour_state.py decode <state.ttl> <uri>          the XML in that StateString
  ardour_state.py holds <xml file> <state.ttl> <uri>
                     every attribute of the XML file that the state does not hold (nothing when
                     it holds them all)
  ardour_state.py session-state <.ardour file> <vst3|lxvst> <xml file>
                     puts the XML into the state a session file keeps of each such processor
"""
import base64
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

# JUCE's MemoryBlock::toBase64Encoding: "<size>." then 6-bit groups, least significant bits
# first, in this alphabet.
ALPHABET = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
XML_MAGIC = 0x21324356   # AudioProcessor::copyXmlToBinary's header


def juce_base64(data):
    value = int.from_bytes(data, "little")
    chars = (len(data) * 8 + 5) // 6
    return "%d.%s" % (len(data), "".join(ALPHABET[(value >> (6 * i)) & 63] for i in range(chars)))


def from_juce_base64(text):
    size, _, encoded = text.partition(".")
    value = sum(ALPHABET.index(c) << (6 * i) for i, c in enumerate(encoded))
    return value.to_bytes(int(size), "little") if int(size) > 0 else b""


def wrap_xml(xml_text):
    body = xml_text.encode("utf-8") + b"\0"
    return struct.pack("<II", XML_MAGIC, len(body) - 1) + body


def unwrap_xml(data):
    magic, length = struct.unpack_from("<II", data)
    if magic != XML_MAGIC:
        sys.exit("the state is not XML in JUCE's binary wrapping")
    return data[8:8 + length].decode("utf-8")


def state_string(ttl_file, uri):
    text = open(ttl_file, encoding="utf-8").read()
    found = re.findall("<" + re.escape(uri) + r':StateString>\s+"([^"]*)"', text)
    if len(found) != 1:
        sys.exit("%s holds %d StateString properties" % (ttl_file, len(found)))
    return found[0]


def missing(known, saved):
    result = []
    for key, value in known.attrib.items():
        if saved.get(key) != value:
            result.append("%s %s=%s (saved: %s)" % (known.tag, key, value, saved.get(key)))
    for child in known:
        matches = [c for c in saved if c.tag == child.tag and c.get("index") == child.get("index")]
        if matches:
            result += missing(child, matches[0])
        else:
            result.append("%s %s" % (child.tag, child.get("index")))
    return result


def xml_text_of(xml_file):
    return ElementTree.tostring(ElementTree.parse(xml_file).getroot(), encoding="unicode")


def wrapped_length(data):
    magic, length = struct.unpack_from("<II", data)
    if magic != XML_MAGIC:
        sys.exit("the state is not XML in JUCE's binary wrapping")
    return 8 + length + 1


# A .vstpreset (also what Ardour keeps of a VST3 in a session): "VST3", a version, the class id
# (32 characters), the offset of the chunk list; the chunks; the list: "List", a count, and per
# chunk its id, offset and size.
def with_vst3_state(data, xml_text):
    if data[:4] != b"VST3":
        sys.exit("no VST3 preset data")
    list_offset = struct.unpack_from("<q", data, 40)[0]
    if data[list_offset:list_offset + 4] != b"List":
        sys.exit("the VST3 preset data has no chunk list")
    count = struct.unpack_from("<i", data, list_offset + 4)[0]
    chunks = {}
    for i in range(count):
        entry = list_offset + 8 + 20 * i
        chunks[data[entry:entry + 4]] = struct.unpack_from("<qq", data, entry + 4)
    if b"Comp" not in chunks:
        sys.exit("the VST3 preset data has no component state")
    offset, size = chunks[b"Comp"]
    old = data[offset:offset + size]
    state = wrap_xml(xml_text) + old[wrapped_length(old):]
    new_list = b"List" + struct.pack("<i", 1) + b"Comp" + struct.pack("<qq", 48, len(state))
    return data[:40] + struct.pack("<q", 48 + len(state)) + state + new_list


# In a session file, the state of every processor of that type ("vst3", "lxvst") becomes the XML.
def write_session_state(session_file, kind, xml_file):
    tree = ElementTree.parse(session_file)
    xml_text = xml_text_of(xml_file)
    found = 0
    for processor in tree.getroot().iter("Processor"):
        if processor.get("type") != kind:
            continue
        for chunk in processor.iter("chunk"):
            if kind == "vst3":
                data = with_vst3_state(base64.b64decode(chunk.text), xml_text)
            else:
                data = wrap_xml(xml_text)
            chunk.text = base64.b64encode(data).decode("ascii")
            found += 1
    if found == 0:
        sys.exit("%s keeps no state of a %s processor" % (session_file, kind))
    tree.write(session_file, encoding="UTF-8", xml_declaration=True)


command = sys.argv[1]
if command == "encode":
    print(juce_base64(wrap_xml(xml_text_of(sys.argv[2]))))
elif command == "string":
    print(state_string(sys.argv[2], sys.argv[3]))
elif command == "decode":
    print(unwrap_xml(from_juce_base64(state_string(sys.argv[2], sys.argv[3]))))
elif command == "holds":
    known = ElementTree.parse(sys.argv[2]).getroot()
    saved = ElementTree.fromstring(unwrap_xml(from_juce_base64(state_string(sys.argv[3], sys.argv[4]))))
    for line in missing(known, saved):
        print(line)
elif command == "session-state":
    write_session_state(sys.argv[2], sys.argv[3], sys.argv[4])
else:
    sys.exit(__doc__)
