// Test-data tool: writes expected-ids.json, the ids the reference tokenizer gives for the sample texts of every
// tokenizer file here. Run once by hand with the pure-JS package installed outside the repository:
//   npm install --prefix /tmp/tokjs --ignore-scripts @huggingface/tokenizers@0.2.0
//   node tests/ai/data/make-expected-ids.mjs /tmp/tokjs
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const { Tokenizer } = createRequire(join(process.argv[2] ?? "/tmp/tokjs", "package.json"))("@huggingface/tokenizers");

const german = [
    "Der Brandschutzmelder im Raum 2.04 löst aus!",
    "Die Tür öffnet über die Straße – schnell.",
    "GROSSBUCHSTABEN, Großbuchstaben und ẞ",
    "Wärmemelder 10 (Zone 4): Rauch?",
];
const common = [
    ...german,
    "Café, Déjà-vu; naïve Fassade",
    "Rauchmelder 🔥 und 🧯 Wärmemelder",
    "",
    "   ",
    "  Tab\tund\nZeile\u0007Steuer\u200bzeichen  ",
];
const samples = {
    "wordpiece-bert.json": [
        ...common,
        "火灾 Alarm",
        "Brand[MASK]melder [CLS] vorne",
        "Rauchmelderwärmemelderbrandschutzmelder",
        "[SEP]",
        "ΟΔΟΣ İSTANBUL",
    ],
    "wordpiece-sequence.json": [
        ...common,
        "Zone  <Zone>  7 und<Zone>Brandschutz",
        "BRANDSCHUTZmelder 2024!!! ...",
        "brandschutz",
    ],
    "wordpiece-whitespace.json": [...common, "½ Fläche, ﬁnal", "snake_case und CamelCase42"],
    "bpe-bytelevel.json": [
        ...common,
        "Der <mask> meldet",
        "Ausgang<mask>",
        "it's the Melder's Zone, we'll see",
        "Zeile\r\n\r\nneue  Zeile",
    ],
    "bpe-split.json": [...common, "Zone 1234567 / Melder|Ausgang<|end|>Flur", "  zwei  Leerzeichen  "],
    "bpe-pattern.json": [
        ...common,
        "IT'S the Melder'S Zone, WE'LL see 1234567",
        "Zeile\r\n\r\n  neue   Zeile\n",
    ],
    "bpe-metaspace.json": [...common, "Größere Räume", "Brandfallsteuerung schließt die Türen"],
    "bpe-unknown.json": [...common, "Melder12 Größe 3.5 ÄÖÜ!", "ΟΔΟΣ İSTANBUL"],
    "unigram.json": [...common, "½ Zoll, ﬁnal", "</s> am Ende </s>"],
    "unigram-first.json": [
        ...common,
        "<Zone> Melder im   Flur",
        "Melder <Zone> Flur<Zone>",
        "<s>",
    ],
};

// The package does not truncate; the file's truncation is applied here as tokenizer.json defines it: the text's
// own tokens are cut to max_length less the special tokens, then the special tokens are added.
function encode(tokenizer, json, text) {
    if (!json.truncation)
        return tokenizer.encode(text).ids;
    const tokens = tokenizer.tokenize(text);
    const post = tokenizer.post_processor;
    const added = post ? post([], null, true).tokens.length : 0;
    const room = Math.max(json.truncation.max_length - added, 0);
    const kept = tokens.length <= room ? tokens
        : json.truncation.direction === "Left" ? tokens.slice(tokens.length - room) : tokens.slice(0, room);
    const final = post ? post(kept, null, true).tokens : kept;
    return final.map((t) => tokenizer.added_tokens_map.get(t)?.id ?? tokenizer.model.tokens_to_ids.get(t)
        ?? tokenizer.model.unk_token_id);
}

const result = {};
for (const [file, texts] of Object.entries(samples)) {
    const json = JSON.parse(readFileSync(join(here, file), "utf8"));
    const tokenizer = new Tokenizer(json, {});
    result[file] = texts.map((text) => ({ text, ids: encode(tokenizer, json, text) }));
}
// One line per list of ids keeps the file readable in a review.
const text = JSON.stringify(result, null, 1).replace(/\[\s+([\d,\s]+?)\s+\]/g, (_, ids) => `[${ids.replace(/\s+/g, " ")}]`);
writeFileSync(join(here, "expected-ids.json"), text + "\n");
