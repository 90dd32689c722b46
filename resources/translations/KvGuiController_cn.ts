<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvAbstractViewController</name>
    <message>
        <source>Untitled</source>
        <translation>无标题</translation>
    </message>
</context>
<context>
    <name>KvMultiPlaneViewController</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Parallel View</source>
        <translation>并行视图</translation>
    </message>
</context>
<context>
    <name>KvViewProperties</name>
    <message>
        <source>The view %1 did not take its %2.</source>
        <translation>视图 %1 未接受其 %2。</translation>
    </message>
</context>
<context>
    <name>KvViewSnapshot</name>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg)</source>
        <translation>图像 (*.png *.jpg)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Unable to save the image %1.</source>
        <translation>无法保存图像 %1。</translation>
    </message>
</context>
</TS>
