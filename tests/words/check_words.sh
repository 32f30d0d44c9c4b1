#!/bin/sh
# The program speaks to the pupil in one vocabulary: 程序, 模塊, 串口, 字節, 傳感器, 文件, 設置 and
# their like. Their Taiwanese counterparts must not creep into what it shows, its command-line help,
# its manual page, its desktop entry or the README's quotes of its texts: check_words.sh SOURCE_DIR
set -eu
cd "$1"
# Each with the word the program uses instead.
words='程式=程序 模組=模塊 位元組=字節 感測器=傳感器 序列埠=串口 檔=文件 資料夾=文件夾 訊息=信息
預設=默認 設定=設置 開啟=打開 連線=連接 使用者=用戶 字元=字符 字串=字符串 逾時=超時 磁碟=磁盤 註解=註釋 中斷點=斷點 終端機=終端
裝置=設備 登入=登錄 群組=組 辨識=識別 點選=點擊'
found=0
for pair in $words; do
    word=${pair%%=*}
    if grep -rn --include='*.cpp' --include='*.h' --include='*.1' --include='*.desktop' --include='*.xml' \
            --include='*.bash' --include='*.svg' --include='*.md' -e "$word" src packaging resources README.md; then
        echo "  ↑ says $word; the program says ${pair#*=}"
        found=1
    fi
done
exit $found
