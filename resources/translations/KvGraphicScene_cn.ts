<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvSceneController</name>
    <message>
        <source>Cannot write the changes into the file: %1.
The changes are kept.</source>
        <translation>无法将修改写入文件：%1。
修改已保留。</translation>
    </message>
    <message>
        <source>Save First Breaks</source>
        <translation>保存初至</translation>
    </message>
    <message>
        <source>The file: %1 is in use by another view or program.
The first breaks were not saved under this name.</source>
        <translation>文件：%1 正被其他视图或程序使用。
初至未以此名称保存。</translation>
    </message>
    <message>
        <source>Cannot save the first breaks as: %1.
The file: %2 stays open with the changes.</source>
        <translation>无法将初至另存为：%1。
文件：%2 仍保持打开，修改已保留。</translation>
    </message>
    <message>
        <source>Before Exit</source>
        <translation>退出之前</translation>
    </message>
    <message>
        <source>The file: %1 has been modified.
Do you want to save your changes?</source>
        <translation>文件：%1 已被修改。
是否保存修改？</translation>
    </message>
    <message>
        <source>The file: %1 holds %2 first breaks now, fewer than the %3 that the edits reach: another program may have changed it.
Nothing was written; the changes that the view shows are kept.</source>
        <translation>文件：%1 现有 %2 条初至，少于编辑所及的 %3 条：可能已被其他程序修改。
未写入任何内容；视图中显示的修改已保留。</translation>
    </message>
</context>
</TS>
