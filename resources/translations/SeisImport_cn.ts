<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>SeisImport</name>
    <message>
        <source>Segy to YDF</source>
        <translation>SEGY 转 YDF</translation>
    </message>
</context>
<context>
    <name>SeisImportDialog</name>
    <message>
        <source>Segy to YDF</source>
        <translation>SEGY 转 YDF</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总数：</translation>
    </message>
    <message>
        <source>Note: if in red, the file may not exist, or be empty.</source>
        <translation>注意：红色表示文件可能不存在或为空。</translation>
    </message>
    <message>
        <source>Output setting</source>
        <translation>输出设置</translation>
    </message>
    <message>
        <source>Offset from:</source>
        <translation>偏移距从：</translation>
    </message>
    <message>
        <source>to</source>
        <translation>到</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>(both 0, no limit)</source>
        <translation>（均为 0 表示不限制）</translation>
    </message>
    <message>
        <source>Sample rate:</source>
        <translation>采样率：</translation>
    </message>
    <message>
        <source>8 ms</source>
        <translation>8 毫秒</translation>
    </message>
    <message>
        <source>4 ms</source>
        <translation>4 毫秒</translation>
    </message>
    <message>
        <source>2 ms</source>
        <translation>2 毫秒</translation>
    </message>
    <message>
        <source>1 ms</source>
        <translation>1 毫秒</translation>
    </message>
    <message>
        <source>( valid while &gt;= the sample rate of SEGY )</source>
        <translation>（不小于 SEGY 的采样率时有效）</translation>
    </message>
    <message>
        <source>Data precision:</source>
        <translation>数据精度：</translation>
    </message>
    <message>
        <source>1-byte</source>
        <translation>1 字节</translation>
    </message>
    <message>
        <source>2-byte</source>
        <translation>2 字节</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>整数</translation>
    </message>
    <message>
        <source>Apply coor. encryption</source>
        <translation>坐标加密</translation>
    </message>
    <message>
        <source>Check all headers</source>
        <translation>检查全部道头</translation>
    </message>
    <message>
        <source>Output full length trace</source>
        <translation>输出全长道</translation>
    </message>
    <message>
        <source>Custom string:</source>
        <translation>自定义字符串：</translation>
    </message>
    <message>
        <source>The 1st output file:</source>
        <translation>第一个输出文件：</translation>
    </message>
    <message>
        <source>default setting</source>
        <translation>默认设置</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Sort the list</source>
        <translation>排序列表</translation>
    </message>
    <message>
        <source>Error: the &quot;Maximum Offset&quot; must be larger than &quot;Minimum Offset&quot; by more than 50 m!</source>
        <translation>错误：“最大偏移距”必须比“最小偏移距”大 50 米以上！</translation>
    </message>
    <message>
        <source>SEGY Files</source>
        <translation>SEGY 文件</translation>
    </message>
</context>
<context>
    <name>SeisImportHeaderChecks</name>
    <message>
        <source>Error: the percentage of redundancy shot is more than 10%!</source>
        <translation>错误：重复炮的比例超过 10%！</translation>
    </message>
    <message>
        <source>Error: the percentage of redundant trace is more than 10%!</source>
        <translation>错误：重复道的比例超过 10%！</translation>
    </message>
    <message>
        <source>Error: the percentage of trace with error header is more than 10%!</source>
        <translation>错误：道头有误的道的比例超过 10%！</translation>
    </message>
    <message>
        <source>Shot no. %1(ffid = %2, trace no. %3 - %4) is a redundancy shot, will not be picked.</source>
        <translation>第 %1 炮（ffid = %2，道号 %3 - %4）是重复炮，不参与拾取。</translation>
    </message>
    <message>
        <source>FFID: %1, segy trace no.%2 is redundant.</source>
        <translation>FFID：%1，segy 道号 %2 是重复道。</translation>
    </message>
    <message>
        <source>FFID: %1, segy trace no.%2 is redundant!</source>
        <translation>FFID：%1，segy 道号 %2 是重复道！</translation>
    </message>
    <message>
        <source>FFID: %1 --- number of redundant traces is %2.</source>
        <translation>FFID：%1 --- 重复道数为 %2。</translation>
    </message>
    <message>
        <source>Warning: the checking is aborted, there may be more errors!</source>
        <translation>警告：检查已中止，可能还有更多错误！</translation>
    </message>
    <message>
        <source>Error: shot no. %1, trace no. %2, the FFID[ = %3 ] is  not correct.</source>
        <translation>错误：第 %1 炮，道号 %2，FFID[ = %3 ] 不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the channel number[ = %3 ] is  not correct.</source>
        <translation>错误：FFID %1，道号 %2，通道号[ = %3 ] 不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the offset[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，道号 %2，炮检距[ = %3 ] 不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the group elevation[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，道号 %2，检波点高程[ = %3 ] 不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source elevation[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，道号 %2，炮点高程[ = %3 ] 不正确。</translation>
    </message>
    <message>
        <source>Warning: FFID %1, trace no. %2, the well depth[ = %3 ] maybe not correct.</source>
        <translation>警告：FFID %1，道号 %2，井深[ = %3 ] 可能不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the well depth[ = %3 ] is negative.</source>
        <translation>错误：FFID %1，道号 %2，井深[ = %3 ] 为负值。</translation>
    </message>
    <message>
        <source>Warning: FFID %1, trace no. %2, there are negative coordinates!</source>
        <translation>警告：FFID %1，道号 %2，存在负坐标！</translation>
    </message>
    <message>
        <source>Warning: FFID %1, trace no. %2, the coordinates may be wrong!</source>
        <translation>警告：FFID %1，道号 %2，坐标可能有误！</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source line number or station number is not correct.</source>
        <translation>错误：FFID %1，道号 %2，炮线号或炮点桩号不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the group line number or station number is not correct.</source>
        <translation>错误：FFID %1，道号 %2，检波线号或检波点桩号不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the offset is not correct.</source>
        <translation>错误：FFID %1，道号 %2，炮检距不正确。</translation>
    </message>
    <message>
        <source>In the header = %1 m, calculated from coordinates = %2 m</source>
        <translation>道头中 = %1 米，由坐标计算 = %2 米</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source elevation[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，炮点高程[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the well depth[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，井深[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source x coordinate[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，炮点 x 坐标[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source y coordinate[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，炮点 y 坐标[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source line number[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，炮线号[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source station number[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，炮点桩号[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Shot no. %1 (FFID: %2): there are %3 traces with error header, or of redundancy, which will not be picked.</source>
        <translation>第 %1 炮（FFID：%2）：有 %3 道道头有误或为重复道，不参与拾取。</translation>
    </message>
</context>
<context>
    <name>SeisImportJob</name>
    <message>
        <source>SeisImport: %1 ...</source>
        <translation>SEGY 转换：%1 ...</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>不限制</translation>
    </message>
    <message>
        <source>Offset range</source>
        <translation>偏移距范围</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> 毫秒</translation>
    </message>
    <message>
        <source>Data precision</source>
        <translation>数据精度</translation>
    </message>
    <message>
        <source>Custom string</source>
        <translation>自定义字符串</translation>
    </message>
    <message>
        <source>Coor. encryption</source>
        <translation>坐标加密</translation>
    </message>
    <message>
        <source>Check all the headers</source>
        <translation>检查全部道头</translation>
    </message>
    <message>
        <source>Output full length of trace</source>
        <translation>输出全长道</translation>
    </message>
    <message>
        <source>Segy to YDF</source>
        <translation>SEGY 转 YDF</translation>
    </message>
    <message>
        <source>The jobs of transforming Segy to YDF finished.</source>
        <translation>SEGY 转 YDF 的作业已完成。</translation>
    </message>
    <message>
        <source>Input file</source>
        <translation>输入文件</translation>
    </message>
</context>
<context>
    <name>SeisImportMeasures</name>
    <message>
        <source>Prepare the output data ......</source>
        <translation>准备输出数据 ......</translation>
    </message>
    <message>
        <source>Prepare the output data, please wait ...</source>
        <translation>准备输出数据，请稍候 ...</translation>
    </message>
    <message>
        <source>The average frequency is %1 Hz.</source>
        <translation>平均频率为 %1 Hz。</translation>
    </message>
    <message>
        <source>Warning: strongly suggest that the output sample interval is equal to, or less than %1</source>
        <translation>警告：强烈建议输出采样间隔等于或小于 %1</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> 毫秒</translation>
    </message>
</context>
<context>
    <name>SeisImportQcWriter</name>
    <message>
        <source>Error: fail to create QC CAL file!</source>
        <translation>错误：无法创建质控CAL文件！</translation>
    </message>
    <message>
        <source>Error: fail to create QC FB file!</source>
        <translation>错误：无法创建质控FB文件！</translation>
    </message>
</context>
<context>
    <name>SeisImportSelection</name>
    <message>
        <source>Select trace for output ......</source>
        <translation>正在选择输出道 ......</translation>
    </message>
    <message>
        <source>Select trace for output, please wait ...</source>
        <translation>正在选择输出道，请稍候 ...</translation>
    </message>
    <message>
        <source>Error: some coordinates or offsets are not correct! Please check the headers(SEGY-&gt;Header Audit).</source>
        <translation>错误：部分坐标或炮检距不正确！请检查道头（SEGY-&gt;道头检查）。</translation>
    </message>
    <message>
        <source>Error: ffid %1, the coor. is equal to zero! </source>
        <translation>错误：ffid %1，坐标为零！ </translation>
    </message>
    <message>
        <source>Error: group line %1 --- station %2, the coor. is equal to zero! </source>
        <translation>错误：检波线 %1 --- 桩号 %2，坐标为零！ </translation>
    </message>
    <message>
        <source>Error: trace no. %1, the offset does not match with the coordinate.</source>
        <translation>错误：道号 %1，炮检距与坐标不符。</translation>
    </message>
</context>
<context>
    <name>SeisImportSequence</name>
    <message>
        <source>Warning: the data may has been applied static correction and not suitable for picking!</source>
        <translation>警告：数据可能已做过静校正，不适合拾取！</translation>
    </message>
    <message>
        <source>Check trace header ......</source>
        <translation>正在检查道头 ......</translation>
    </message>
    <message>
        <source>Error: too many errors in the header!</source>
        <translation>错误：道头错误过多！</translation>
    </message>
    <message>
        <source>Error: the group interval is 0, please check the receiver coordinates!</source>
        <translation>错误：道间距为 0，请检查检波点坐标！</translation>
    </message>
    <message>
        <source>Error: the offset range of picking is too short!</source>
        <translation>错误：拾取的炮检距范围过短！</translation>
    </message>
    <message>
        <source>Error: the number of shot must be equal to, or more than five.</source>
        <translation>错误：炮数必须大于或等于五。</translation>
    </message>
    <message>
        <source>Error: fail to read the file: %1</source>
        <translation>错误：无法读取文件：%1</translation>
    </message>
</context>
<context>
    <name>SeisImportSettings</name>
    <message>
        <source>2-byte integer</source>
        <translation>2 字节整数</translation>
    </message>
    <message>
        <source>1-byte integer</source>
        <translation>1 字节整数</translation>
    </message>
</context>
<context>
    <name>SeisImportSteps</name>
    <message>
        <source>Error: the sample format code %1 is not supported!</source>
        <translation>错误：不支持采样格式码 %1！</translation>
    </message>
    <message>
        <source>Error: the file holds no trace that can be read: %1</source>
        <translation>错误：文件中没有可读取的道：%1</translation>
    </message>
    <message>
        <source>Error: the sample interval or the trace length does not fit a YDF file!</source>
        <translation>错误：采样间隔或道长超出 YDF 文件的范围！</translation>
    </message>
    <message>
        <source>Warning: the sample interval of the YDF file will be set to %1 ms.</source>
        <translation>警告：YDF 文件的采样间隔将设为 %1 毫秒。</translation>
    </message>
    <message>
        <source>Create geometry file ......</source>
        <translation>正在创建观测系统文件 ......</translation>
    </message>
    <message>
        <source>Create geometry file, please wait ...</source>
        <translation>正在创建观测系统文件，请稍候 ...</translation>
    </message>
    <message>
        <source>Error: fail to create the file: %1</source>
        <translation>错误：无法创建文件：%1</translation>
    </message>
    <message>
        <source>Error: the geometry file does not match the SEGY file: %1</source>
        <translation>错误：观测系统文件与 SEGY 文件不符：%1</translation>
    </message>
    <message>
        <source>Error: fail to open the file: %1</source>
        <translation>错误：无法打开文件：%1</translation>
    </message>
    <message>
        <source>Error: fail to read the file: %1</source>
        <translation>错误：无法读取文件：%1</translation>
    </message>
</context>
<context>
    <name>SeisImportTimeGate</name>
    <message>
        <source>Evaluating trace time gate, please wait ...</source>
        <translation>正在计算道时窗，请稍候 ...</translation>
    </message>
    <message>
        <source>The max. offset for picking is set to %1 m, because of the trace length.</source>
        <translation>由于道长所限，拾取的最大炮检距设为 %1 m。</translation>
    </message>
    <message>
        <source>Error: the number of trace with high SNR is less than needed!</source>
        <translation>错误：高信噪比的道数少于所需！</translation>
    </message>
    <message>
        <source>Error: the offset range of picking is too short!</source>
        <translation>错误：拾取的炮检距范围过短！</translation>
    </message>
</context>
<context>
    <name>SeisImportYdfWriter</name>
    <message>
        <source>Creating YDF file ......</source>
        <translation>正在创建YDF文件 ......</translation>
    </message>
    <message>
        <source>Creating YDF file, please wait ...</source>
        <translation>正在创建YDF文件，请稍候 ...</translation>
    </message>
    <message>
        <source>Error: fail to create the file: %1</source>
        <translation>错误：无法创建文件：%1</translation>
    </message>
    <message>
        <source>Error: fail to write the file: %1</source>
        <translation>错误：无法写入文件：%1</translation>
    </message>
    <message>
        <source>The job was aborted by the user.</source>
        <translation>作业已被用户中止。</translation>
    </message>
    <message>
        <source>Incomplete YDF file %1 is deleted.</source>
        <translation>不完整的YDF文件 %1 已删除。</translation>
    </message>
    <message>
        <source>Error: fail to read the file: %1</source>
        <translation>错误：无法读取文件：%1</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>Output YDF File</source>
        <translation>输出YDF文件</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Data format</source>
        <translation>数据格式</translation>
    </message>
    <message>
        <source>Number of sources</source>
        <translation>炮数</translation>
    </message>
    <message>
        <source>Number of traces</source>
        <translation>道数</translation>
    </message>
    <message>
        <source>Abandoned traces</source>
        <translation>舍弃道数</translation>
    </message>
    <message>
        <source>Offset range</source>
        <translation>偏移距范围</translation>
    </message>
</context>
</TS>
