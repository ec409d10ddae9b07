// Lists every district of thai-address-universal as one tab-separated line:
// province code, province Thai, province English, district code, district Thai,
// district English. The package's folder is the first argument.
const t = require(process.argv[2]);
(async () => {
  for (const p of await t.getProvinces()) {
    for (const d of await t.getDistricts(p.code)) {
      console.log([p.code, p.nameTh, p.nameEn, d.code, d.nameTh, d.nameEn].join('\t'));
    }
  }
})().catch((e) => { console.error(e); process.exit(1); });
